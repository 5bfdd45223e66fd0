/*
 * Completes the level from a single target report and keeps no state of its own.
 */
#include "game/levels/scenarios/Scenario302.h"

#include "engine/core/Reflect.h"

namespace game {

void Scenario302::TargetReached(int indexTag) {
    if (indexTag == 0) CaseCompleted();
}

void Scenario302::reflect(engine::Reflect<Scenario302>& r) {
    r.base<ScenarioMain>();
}

} // namespace game
