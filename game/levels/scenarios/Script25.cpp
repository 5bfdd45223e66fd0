/*
 * Solves the level on the first touch whose name equals tag1; stepOne then blocks repeats.
 */
#include "game/levels/scenarios/Script25.h"

#include "engine/core/Log.h"

namespace game {

void Script25::OnTargetHit(const std::string& hitInfoName) {
    StepClicked(hitInfoName);
}

void Script25::StepClicked(const std::string& name) {
    // Other names return before the log, so only the find is logged.
    if (name != tag1 || stepOne) return;
    engine::log(name);
    stepOne = true;
    CaseCompleted();
}

void Script25::reflect(engine::Reflect<Script25>& r) {
    r.base<ScenarioMain>();
    r.field("stepOne", &Script25::stepOne);
}

} // namespace game
