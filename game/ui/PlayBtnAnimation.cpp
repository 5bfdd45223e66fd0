/*
 * Builds one looping tween sequence at start and leaves the rest to the tween manager.
 */
#include "game/ui/PlayBtnAnimation.h"

#include "engine/tween/TweenManager.h"

namespace game {

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.8f;
}  // namespace

void PlayBtnAnimation::start() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // The two steps run one after the other, so a cycle takes 1.6 s. It ends at scale 1, so
    // restarting does not jump for an object authored at scale 1.
    tweens.sequence()
        .append(tweens.scale(&object(), kPulseScale, kPulseSeconds))
        .append(tweens.scale(&object(), 1.0f, kPulseSeconds))
        .setLoops(-1, engine::LoopType::Restart);
}

void PlayBtnAnimation::reflect(engine::Reflect<PlayBtnAnimation>& r) {
    r.field("timeAnimation", &PlayBtnAnimation::timeAnimation);
}

}  // namespace game
