/*
 * Swaps num for door and completes the level within the same call, keeping no state between
 * reports.
 */
#include "game/levels/scenarios/Scenario8.h"

#include "game/shared/Shown.h"

namespace game {

void Scenario8::TargetReached(int /*indexTag*/) {
    setShown(num, false);
    setShown(door, true);
    CaseCompleted();
}

void Scenario8::reflect(engine::Reflect<Scenario8>& r) {
    r.base<ScenarioMain>();
    r.field("num", &Scenario8::num).field("door", &Scenario8::door);
}

} // namespace game
