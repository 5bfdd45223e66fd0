/*
 * Inverts two objects on a tap and tells the level; the reset shares the same flip but stays
 * silent.
 */
#include "game/levels/framework/PultToggle.h"

#include "engine/core/SceneObject.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

void PultToggle::update() {
    if (tappedThisFrame(*this)) OnTargetTap();
}

void PultToggle::flip() {
    // Each object is inverted from its own state, so the pair alternates only if it starts in
    // opposite states.
    if (engine::SceneObject* o = on.get()) o->setActive(!o->activeSelf());
    if (engine::SceneObject* o = off.get()) o->setActive(!o->activeSelf());
}

void PultToggle::OnTargetTap() {
    // Flipping first lets the level find the new state inside TargetReached and undo it there with
    // PlayResetAnimation.
    flip();
    if (ScenarioMain* level = activeScenario.get()) level->TargetReached(index);
}

void PultToggle::PlayResetAnimation() { flip(); }

void PultToggle::reflect(engine::Reflect<PultToggle>& r) {
    r.field("activeScenario", &PultToggle::activeScenario)
        .field("on", &PultToggle::on)
        .field("off", &PultToggle::off)
        .field("index", &PultToggle::index);
    r.operation("OnTargetTap", &PultToggle::OnTargetTap)
        .operation("PlayResetAnimation", &PultToggle::PlayResetAnimation);
}

}  // namespace game
