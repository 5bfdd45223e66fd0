/*
 * Moves an object up or down by a fixed step per update and reverses it when the shared timer
 * elapses. The turn is decided by time, not height, so no resting position is stored.
 */
#include "game/ambient/BaloonFly.h"

#include "engine/core/Scene.h"
#include "game/ambient/AmbientTimer.h"

namespace game {

namespace {

constexpr float kStepPerFrame = 0.0008f;

}  // namespace

void BaloonFly::update() {
    engine::Vec3 local = transform().localPosition();
    // The flip precedes the step, so the frame that elapses the timer already moves the new way.
    if (timerElapsed(nextTime, interval, scene().time().deltaTime)) directionUp = !directionUp;
    local.y += directionUp ? kStepPerFrame : -kStepPerFrame;
    transform().setLocalPosition(local);
}

void BaloonFly::reflect(engine::Reflect<BaloonFly>& r) {
    r.field("directionUp", &BaloonFly::directionUp)
        .field("directionSide", &BaloonFly::directionSide)
        .field("interval", &BaloonFly::interval)
        .field("nextTime", &BaloonFly::nextTime);
}

}  // namespace game
