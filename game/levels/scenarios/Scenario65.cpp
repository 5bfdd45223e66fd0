/*
 * A touch only reveals the milk, while a detector report completes the level by itself, without
 * consulting whether the milk is shown.
 */
#include "game/levels/scenarios/Scenario65.h"

#include "game/shared/Shown.h"

namespace game {

void Scenario65::TargetReached(int /*indexTag*/) {
    CaseCompleted();
}

void Scenario65::OnTargetHit(const std::string& hitInfoName) {
    if (hitInfoName == kMilkSourceName && !milkActive) setShown(milk, true);
}

void Scenario65::reflect(engine::Reflect<Scenario65>& r) {
    r.base<ScenarioMain>();
    r.field("milk", &Scenario65::milk).field("milkActive", &Scenario65::milkActive);
}

} // namespace game
