/*
 * Answers a target report by swapping which laptop object is shown and then completing the level;
 * nothing is remembered, so a repeated report runs the same steps.
 */
#include "game/levels/scenarios/Scenario24.h"

#include "engine/core/Log.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario24::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached Scenario24");
    setShown(closeLaptop, true);
    setShown(openLaptop, false);
    CaseCompleted();
}

void Scenario24::reflect(engine::Reflect<Scenario24>& r) {
    r.base<ScenarioMain>();
    r.field("closeLaptop", &Scenario24::closeLaptop).field("openLaptop", &Scenario24::openLaptop);
}

} // namespace game
