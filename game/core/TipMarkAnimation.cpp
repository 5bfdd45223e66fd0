#include "game/core/TipMarkAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Screens.h"

namespace game {
namespace {

constexpr float kRestSeconds = 5;
constexpr const char* kHopId = "MyFlyTween";

}  // namespace

void TipMarkAnimation::start() {
    startYpos = placedLocalPosition(object()).y;
}

void TipMarkAnimation::playMoveAnimation() {
    if (!playAnimation) return;
    // The game manager starts the hop when it shows the button, which may be before the button's
    // first frame: the resting height is read now then, while the button still rests.
    if (!started()) startYpos = placedLocalPosition(object()).y;
    // A second chain beside the first would make the button jitter between two hops.
    if (mySequence) mySequence.kill(false);
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    engine::Ref<engine::SceneObject> button(&object());
    const float up = startYpos + upPosY;
    mySequence = tweens.sequence()
                     .append(tweens.localMoveY(button, up, jumpTime))
                     .append(tweens.localMoveY(button, startYpos, jumpTime))
                     .append(tweens.localMoveY(button, up, jumpTime))
                     .append(tweens.localMoveY(button, startYpos, jumpTime))
                     .appendCallback(this, [this] { playMoveAnimation(); });
    mySequence.setDelay(kRestSeconds).setId(kHopId);
}

void TipMarkAnimation::stopAnimation() {
    playAnimation = false;
    if (mySequence) mySequence.kill(false);
}

void TipMarkAnimation::reflect(engine::Reflect<TipMarkAnimation>& r) {
    r.field("playAnimation", &TipMarkAnimation::playAnimation)
        .field("startYpos", &TipMarkAnimation::startYpos)
        .field("upPosY", &TipMarkAnimation::upPosY)
        .field("jumpTime", &TipMarkAnimation::jumpTime);
    r.operation("playMoveAnimation", &TipMarkAnimation::playMoveAnimation)
        .operation("stopAnimation", &TipMarkAnimation::stopAnimation);
}

}  // namespace game
