/*
 * Runs an object between two x positions in an endless chain: StartRunning tweens to one end, its
 * callback calls pointReached, and that starts the opposite run. The legs are separate, stepped by
 * update on the shared timer, so stopping the run does not freeze them and freezing them does not
 * stop the run.
 */
#include "game/ambient/MouseRun.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/AmbientTimer.h"
#include "game/shared/Shown.h"

namespace game {

void MouseRun::start() {
    if (playOnStart) StartRunning(true);
}

void MouseRun::update() {
    // The timer is called first, so it goes on counting while the legs are frozen.
    if (timerElapsed(nextTime, interval, scene().time().deltaTime) && playAnimation) RunAnimation();
}

void MouseRun::StartRunning(bool toRight) {
    // Only one run may move the mouse at a time; without this, an older run would still pull on x
    // and later turn it about.
    mySequence.kill();
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Ref<engine::SceneObject> self(&object());
    // runTime covers whatever distance is left, so a run started halfway goes at half speed.
    mySequence = tweens.sequence()
                     .append(tweens.moveX(self, toRight ? rightX : leftX, runTime))
                     .appendCallback(this, [this, toRight] { pointReached(toRight); });
}

// Arriving right shows the sausage for the way back; arriving left hides it.
void MouseRun::pointReached(bool toRight) {
    ShowSausage(toRight);
    MauseFlipX(true);
    StartRunning(!toRight);
}

void MouseRun::MausePauseAnimation(bool play) { playAnimation = play; }

// The next run comes only from the callback of this one, so killing it ends the chain until
// StartRunning is called again.
void MouseRun::MauseStopAnimation() { mySequence.kill(); }

// Mirrors relative to the current scale, so two calls cancel out. StartRunning does not mirror, so
// the mouse must already face the way of its first run.
void MouseRun::MauseFlipX(bool /*flipped*/) {
    engine::Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().setLocalScale(scale);
}

void MouseRun::ShowSausage(bool shown) {
    if (engine::SceneObject* s = sauasage.get()) s->setActive(shown);
}

void MouseRun::RunAnimation() {
    // pawCount is compared as an index: 4 gives 0, 1, 2, 3, 4, then 0.
    const int next = currentIndex < pawCount ? currentIndex + 1 : 0;
    // One index serves all four legs, which keeps them in step.
    for (const auto* leg : {&paw1, &paw2, &paw3, &paw4}) {
        setShownAt(*leg, currentIndex, false);
        setShownAt(*leg, next, true);
    }
    currentIndex = next;
}

void MouseRun::reflect(engine::Reflect<MouseRun>& r) {
    r.field("flip", &MouseRun::flip)
        .field("interval", &MouseRun::interval)
        .field("nextTime", &MouseRun::nextTime)
        .field("playAnimation", &MouseRun::playAnimation)
        .field("sauasage", &MouseRun::sauasage)
        .field("paw1", &MouseRun::paw1)
        .field("paw2", &MouseRun::paw2)
        .field("paw3", &MouseRun::paw3)
        .field("paw4", &MouseRun::paw4)
        .field("leftX", &MouseRun::leftX)
        .field("rightX", &MouseRun::rightX)
        .field("runTime", &MouseRun::runTime)
        .field("playOnStart", &MouseRun::playOnStart)
        .field("currentIndex", &MouseRun::currentIndex)
        .field("pawCount", &MouseRun::pawCount);
    r.operation("StartRunning", &MouseRun::StartRunning)
        .operation("pointReached", &MouseRun::pointReached)
        .operation("MausePauseAnimation", &MouseRun::MausePauseAnimation)
        .operation("MauseStopAnimation", &MouseRun::MauseStopAnimation)
        .operation("MauseFlipX", &MouseRun::MauseFlipX)
        .operation("ShowSausage", &MouseRun::ShowSausage)
        .operation("RunAnimation", &MouseRun::RunAnimation);
}

}  // namespace game
