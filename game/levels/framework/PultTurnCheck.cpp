/*
 * Switches three lamp objects through light, which sets all three on each call, so a lamp from an
 * earlier state does not stay lit.
 */
#include "game/levels/framework/PultTurnCheck.h"

#include "engine/core/SceneObject.h"

namespace game {

namespace {

void setLit(const engine::Ref<engine::SceneObject>& lamp, bool lit) {
    // An empty lamp reference is skipped and the other lamps are still set.
    if (engine::SceneObject* o = lamp.get()) o->setActive(lit);
}

}  // namespace

void PultTurnCheck::light(bool yellowOn, bool redOn, bool greenOn) {
    setLit(green, greenOn);
    setLit(red, redOn);
    setLit(yellow, yellowOn);
}

void PultTurnCheck::TurnOn() { light(true, false, false); }
void PultTurnCheck::TurnRight() { light(false, false, true); }
void PultTurnCheck::TurnWrong() { light(false, true, false); }
void PultTurnCheck::TurnReset() { light(false, false, false); }

void PultTurnCheck::PlayResetAnimation() {
    TurnWrong();
    // The delays all count from this call, not from one another; a Turn call made in between lasts
    // only until the next pending step.
    invoke("TurnOn", 0.3f);
    invoke("TurnWrong", 0.6f);
    invoke("TurnReset", 0.9f);
}

void PultTurnCheck::reflect(engine::Reflect<PultTurnCheck>& r) {
    r.field("yellow", &PultTurnCheck::yellow).field("red", &PultTurnCheck::red).field("green", &PultTurnCheck::green);
    // PlayResetAnimation uses three of these names as text, so a rename has to be made in both
    // places.
    r.operation("TurnOn", &PultTurnCheck::TurnOn)
        .operation("TurnRight", &PultTurnCheck::TurnRight)
        .operation("TurnWrong", &PultTurnCheck::TurnWrong)
        .operation("TurnReset", &PultTurnCheck::TurnReset)
        .operation("PlayResetAnimation", &PultTurnCheck::PlayResetAnimation);
}

}  // namespace game
