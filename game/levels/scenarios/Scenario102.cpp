/*
 * Reacts to a single touch name: a hit on kGoalTextArea shows bowlSousage and solves the level,
 * and any other name returns early.
 */
#include "game/levels/scenarios/Scenario102.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario102::OnTargetHit(const std::string& hitInfoName) {
    if (hitInfoName != kGoalTextArea) return;
    setShown(bowlSousage, true);
    CaseCompleted();
}

void Scenario102::reflect(engine::Reflect<Scenario102>& r) {
    r.base<ScenarioMain>();
    r.field("bowlSousage", &Scenario102::bowlSousage);
}

} // namespace game
