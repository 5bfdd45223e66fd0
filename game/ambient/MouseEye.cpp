/*
 * Runs a small state machine for an eye on a single timer. Once interval1 has passed, update picks
 * one step from blink1, lookUsed and the blink count: open, look back, look aside or close. The
 * step functions set the state and wait for the following step, so their flags and timer must
 * change together.
 */
#include "game/ambient/MouseEye.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

constexpr float kClosedSeconds = 0.15f;
constexpr float kLookSeconds = 2;
constexpr float kAfterLookSeconds = 0.5f;

void toggle(const engine::Ref<engine::SceneObject>& target) {
    if (engine::SceneObject* o = target.get()) o->setActive(!o->activeSelf());
}

}  // namespace

void MouseEye::update() {
    nextTime1 += scene().time().deltaTime;
    if (nextTime1 < interval1) return;
    if (blink1) {
        // closeEye leaves the timer running, so the closed time is counted on top of interval1:
        // with 0.4, the eye closes at 0.4 s and opens at 0.55 s.
        if (nextTime1 >= interval1 + kClosedSeconds) openEye();
    } else if (lookUsed) {
        lookBack();
    } else if (useLook && lookIndex == lookIndexGoal) {
        lookAside();
    } else {
        closeEye();
    }
}

void MouseEye::openEye() {
    // Undoes the toggle of closeEye, so the two must alternate; blink1 ensures that in update.
    toggle(eye1);
    interval1 = engine::Random::range(0.8f, 2.8f);
    nextTime1 = 0;
    blink1 = false;
    if (useLook) ++lookIndex;
}

void MouseEye::lookBack() {
    setShown(eye2, false);
    lookUsed = false;
    interval1 = kAfterLookSeconds;
    nextTime1 = 0;
}

void MouseEye::lookAside() {
    setShown(eye2, true);
    // The bound 10 is exclusive. With the count back at 0 and a goal of at least 5, the step after
    // lookBack is a blink.
    lookIndexGoal = engine::Random::rangeInt(5, 10);
    lookIndex = 0;
    lookUsed = true;
    interval1 = kLookSeconds;
    nextTime1 = 0;
}

void MouseEye::closeEye() {
    blink1 = true;
    toggle(eye1);
}

void MouseEye::reflect(engine::Reflect<MouseEye>& r) {
    r.field("eye1", &MouseEye::eye1)
        .field("eye2", &MouseEye::eye2)
        .field("useLook", &MouseEye::useLook)
        .field("interval1", &MouseEye::interval1)
        .field("nextTime1", &MouseEye::nextTime1)
        .field("blink1", &MouseEye::blink1)
        .field("lookUsed", &MouseEye::lookUsed)
        .field("lookIndex", &MouseEye::lookIndex)
        .field("lookIndexGoal", &MouseEye::lookIndexGoal);
}

}  // namespace game
