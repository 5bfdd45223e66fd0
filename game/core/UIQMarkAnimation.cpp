#include "game/core/UIQMarkAnimation.h"

#include "engine/tween/TweenManager.h"

namespace game {

void UIQMarkAnimation::StartAnimation() {
    // Replacing a pulse without stopping it would leave an endless sequence nobody can stop.
    FinishAnimation();
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    engine::Ref<engine::SceneObject> mark(&object());
    mySequence =
        tweens.sequence().append(tweens.scale(mark, 1.2f, 0.4f)).append(tweens.scale(mark, 1.0f, 0.4f));
    mySequence.setLoops(-1);
}

void UIQMarkAnimation::FinishAnimation() {
    if (mySequence) mySequence.kill(false);
}

void UIQMarkAnimation::reflect(engine::Reflect<UIQMarkAnimation>& r) {
    r.operation("StartAnimation", &UIQMarkAnimation::StartAnimation)
        .operation("FinishAnimation", &UIQMarkAnimation::FinishAnimation);
}

}  // namespace game
