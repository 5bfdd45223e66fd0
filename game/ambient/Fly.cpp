/*
 * Drives a fly by two independent means: update beats the wings on the shared timer, while tween
 * sequences move the body. The hover renews itself through a callback at its end. FlyToJar chains
 * to FlyInJar in the same way, and startYpos is the height that both the hover and the flight use.
 */
#include "game/ambient/Fly.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/AmbientTimer.h"

namespace game {

namespace {

constexpr float kJarDrop = 0.8f;
constexpr float kToJarSeconds = 1;
constexpr float kInJarScale = 0.4f;
constexpr float kInJarSeconds = 0.4f;

// Flips the current state rather than setting one, so the two frames of a wing must start in
// opposite states to alternate. An empty reference is skipped.
void toggle(const engine::Ref<engine::SceneObject>& frame) {
    if (engine::SceneObject* o = frame.get()) o->setActive(!o->activeSelf());
}

}  // namespace

void Fly::start() {
    startYpos = transform().position().y;
    toYpos = engine::Random::range(0.3f, 0.6f);
    // At least 0.5, which leaves the upward half 0.4 s or more after playMoveAnimation takes off
    // 0.1.
    timeFly = engine::Random::range(0.5f, 0.6f);
    playMoveAnimation();
}

void Fly::update() {
    if (!timerElapsed(nextTime, interval, scene().time().deltaTime)) return;
    toggle(wingl1);
    toggle(wingl2);
    toggle(wingr1);
    toggle(wingr2);
}

void Fly::playMoveAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Ref<engine::SceneObject> self(&object());
    // Chained by callback instead of looped, so each hover reads startYpos afresh and a new height
    // takes effect from the next one.
    tweens.sequence()
        .append(tweens.localMoveY(self, startYpos - toYpos, timeFly))
        .append(tweens.localMoveY(self, startYpos, timeFly - 0.1f))
        .appendCallback(this, [this] { playMoveAnimation(); })
        .setId(kHoverTweenId);
}

void Fly::FlyToJar() {
    const engine::Vec3 at = transform().position();
    // Also becomes the resting height for hovers built from now on: from y 3 the fly heads for
    // 2.2.
    startYpos = at.y - kJarDrop;
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Ref<engine::SceneObject> self(&object());
    tweens.sequence()
        .append(tweens.localMove(self, {at.x - toFly, startYpos, 0}, kToJarSeconds))
        .appendCallback(this, [this] { FlyInJar(); });
}

void Fly::FlyInJar() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // Pausing comes before the final move so that the hover does not go on writing y against it. A
    // paused hover does not reach its callback, so it starts no successor.
    tweens.pause(kHoverTweenId);
    const engine::Ref<engine::SceneObject> self(&object());
    tweens.scale(self, kInJarScale, kInJarSeconds);
    tweens.localMove(self, {toFlyFinalX, toFlyFinalY, 0}, kInJarSeconds);
}

void Fly::reflect(engine::Reflect<Fly>& r) {
    r.field("wingl1", &Fly::wingl1)
        .field("wingl2", &Fly::wingl2)
        .field("wingr1", &Fly::wingr1)
        .field("wingr2", &Fly::wingr2)
        .field("toFly", &Fly::toFly)
        .field("toFlyFinalY", &Fly::toFlyFinalY)
        .field("toFlyFinalX", &Fly::toFlyFinalX)
        .field("interval", &Fly::interval)
        .field("nextTime", &Fly::nextTime)
        .field("startYpos", &Fly::startYpos)
        .field("toYpos", &Fly::toYpos)
        .field("timeFly", &Fly::timeFly);
    r.operation("playMoveAnimation", &Fly::playMoveAnimation)
        .operation("FlyToJar", &Fly::FlyToJar)
        .operation("FlyInJar", &Fly::FlyInJar);
}

}  // namespace game
