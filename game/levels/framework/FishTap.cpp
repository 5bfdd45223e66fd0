/*
 * Polls for a tap every frame and flips a latched pair of objects. OnTargetTap is also a
 * registered operation, so a tap and a call by name share the same path and the same latch.
 */
#include "game/levels/framework/FishTap.h"

#include "engine/core/SceneObject.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/shared/Shown.h"

namespace game {

void FishTap::update() {
    if (tappedThisFrame(*this)) OnTargetTap();
}

void FishTap::OnTargetTap() {
    if (tap) return;
    // Latched before the level is called, so a PlayResetAnimation made from inside TargetReached
    // stays in force.
    tap = true;
    setShown(on, false);
    setShown(off, true);
    if (ScenarioMain* level = activeScenario.get()) level->TargetReached(index);
}

void FishTap::PlayResetAnimation() {
    setShown(on, true);
    setShown(off, false);
    tap = false;
}

void FishTap::reflect(engine::Reflect<FishTap>& r) {
    r.field("activeScenario", &FishTap::activeScenario)
        .field("on", &FishTap::on)
        .field("off", &FishTap::off)
        .field("index", &FishTap::index)
        .field("tap", &FishTap::tap);
    r.operation("OnTargetTap", &FishTap::OnTargetTap)
        .operation("PlayResetAnimation", &FishTap::PlayResetAnimation);
}

}  // namespace game
