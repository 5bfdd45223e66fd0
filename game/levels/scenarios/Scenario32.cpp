/*
 * Compares the touched area's name with one constant and completes the level on a match.
 */
#include "game/levels/scenarios/Scenario32.h"

namespace game {

void Scenario32::OnTargetHit(const std::string& hitInfoName) {
    if (hitInfoName == kSausageName) CaseCompleted();
}

void Scenario32::reflect(engine::Reflect<Scenario32>& r) {
    r.base<ScenarioMain>();
}

} // namespace game
