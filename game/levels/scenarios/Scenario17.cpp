/*
 * Waits for two independent events and lights the tree when both have happened. `OnTargetHit` and
 * `TargetReached` each change what is shown and set a flag. `OnUpdateEnd` tests both flags each
 * time it runs, which is why the order of the events does not matter.
 */
#include "game/levels/scenarios/Scenario17.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario17::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* off = rozetkaOff.get();
    // A touch on another object, or an unset `rozetkaOff`, leaves the switch as it is.
    if (!off || hitInfoName != off->name) return;
    setShown(rozetkaOff, false);
    setShown(rozetkaOn, true);
    isOn = true;
}

void Scenario17::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached Scenario17");
    setShown(lampOn, true);
    isLampIn = true;
}

void Scenario17::OnUpdateEnd() {
    if (!isOn || !isLampIn) return;
    setShown(lampOnIn, true);
    setShown(LampsOn, true);
    // Dark and lit garland are separate objects, so the dark one must go when the lit one shows.
    setShown(lampOn, false);
    // Repeats every later frame; the base starts the check mark once.
    CaseCompleted();
}

void Scenario17::reflect(engine::Reflect<Scenario17>& r) {
    r.base<ScenarioMain>();
    r.field("rozetkaOn", &Scenario17::rozetkaOn)
        .field("rozetkaOff", &Scenario17::rozetkaOff)
        .field("lampOn", &Scenario17::lampOn)
        .field("lampOnIn", &Scenario17::lampOnIn)
        .field("LampsOn", &Scenario17::LampsOn)
        .field("isOn", &Scenario17::isOn)
        .field("isLampIn", &Scenario17::isLampIn);
}

} // namespace game
