/*
 * Plays a cat's animations on two tracks, the looped idle on one and the happy, named and pool
 * animations on the other. When random play is on at the start, a completed animation schedules a
 * pool animation after a random wait, and that one's own completion can schedule the next.
 * sheduelAnim keeps a single call pending, and clearing playRandomAnim ends the chain.
 */
#include "game/levels/framework/CatAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

constexpr int kIdleTrack = 0;
constexpr int kOverTrack = 1;
// A random idle follows a completion after a time drawn from this range.
constexpr float kRandomIdleMinSeconds = 1;
constexpr float kRandomIdleMaxSeconds = 3;

}  // namespace

void CatAnimation::start() {
    engine::SkeletonAnimation* skeleton = catAnimation.get();
    // The flag is read here for the subscription, so switching it on after start() adds no
    // listener.
    if (!playRandomAnim || !skeleton) return;
    // The skeleton's state holds the listener and may outlive this component, so the handler goes
    // through a Ref and checks it instead of capturing a bare pointer.
    engine::Ref<CatAnimation> self(this);
    completeListener_ = skeleton->state().addListener(engine::AnimationEvent::Complete, [self](engine::TrackEntry&) {
        if (CatAnimation* cat = self.get()) cat->onAnyComplete();
    });
}

void CatAnimation::onDestroy() {
    // 0 stands for no listener, the case when start() returned early; resetting it below keeps a
    // second call from removing it again.
    if (completeListener_ == 0) return;
    if (engine::SkeletonAnimation* skeleton = catAnimation.get()) skeleton->state().removeListener(completeListener_);
    completeListener_ = 0;
}

void CatAnimation::onAnyComplete() {
    engine::log("An animation Completed!");
    // More completions can arrive during the wait of 1 to 3 s; without this check each would
    // schedule one more random idle.
    if (sheduelAnim) return;
    sheduelAnim = true;
    invoke("playRandomIdle", engine::Random::range(kRandomIdleMinSeconds, kRandomIdleMaxSeconds));
}

void CatAnimation::PlayHappy() {
    engine::SkeletonAnimation* skeleton = catAnimation.get();
    if (!skeleton) return;
    skeleton->state().setAnimation(kOverTrack, catAnimationL ? "l_happy" : "happy", true);
    // With the flag off, playPoolAnimation refuses, so a random idle already scheduled cannot
    // replace the happy loop on the same track.
    playRandomAnim = false;
}

void CatAnimation::playCatAnimation(const std::string& name, bool loop) {
    engine::SkeletonAnimation* skeleton = catAnimation.get();
    if (!skeleton) return;
    engine::TrackEntryPtr entry = skeleton->state().setAnimation(kOverTrack, name, loop);
    if (!entry) return;
    engine::Ref<CatAnimation> self(this);
    // Set on this entry alone, unlike the listener from start(), so the return to idle follows the
    // named animation and not others.
    entry->onComplete = [self](engine::TrackEntry& done) {
        if (CatAnimation* cat = self.get()) cat->PlayIdle(done);
    };
}

void CatAnimation::PlayIdle(engine::TrackEntry& /*trackEntry*/) {
    engine::log("PlayIdle", scene().time().time);
    if (engine::SkeletonAnimation* skeleton = catAnimation.get())
        skeleton->state().setAnimation(kIdleTrack, catAnimationL ? "l_idle0" : "idle0", true);
}

bool CatAnimation::playPoolAnimation() {
    engine::SkeletonAnimation* skeleton = catAnimation.get();
    if (!playRandomAnim || animationNames.empty() || !skeleton) return false;
    // The pick is used as an index directly, which relies on the upper bound being exclusive:
    // three names must give 0, 1 or 2. The check for an empty list above keeps the range from
    // being empty.
    const auto pick = static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(animationNames.size())));
    skeleton->state().setAnimation(kOverTrack, animationNames[pick], false);
    return true;
}

void CatAnimation::playRandomIdle() {
    // The flag is cleared only if an animation really started. After a refusal it stays set, and
    // onAnyComplete schedules nothing more.
    if (playPoolAnimation()) sheduelAnim = false;
}

void CatAnimation::DoAnim() {
    engine::SkeletonAnimation* skeleton = catAnimation.get();
    if (!skeleton) return;
    engine::TrackEntryPtr entry = skeleton->state().setAnimation(kIdleTrack, "idle0", true);
    if (!entry) return;
    engine::Ref<CatAnimation> self(this);
    // This path plays a pool animation straight from the idle's completion, without the random
    // wait and without touching sheduelAnim.
    entry->onComplete = [self](engine::TrackEntry& e) {
        if (CatAnimation* cat = self.get()) cat->StandUp_Complete(e);
    };
    entry->onEnd = [self](engine::TrackEntry& e) {
        if (CatAnimation* cat = self.get()) cat->StandUp_End(e);
    };
}

void CatAnimation::StandUp_Complete(engine::TrackEntry& /*trackEntry*/) {
    engine::log("We are completed", scene().time().time);
    playPoolAnimation();
}

void CatAnimation::StandUp_End(engine::TrackEntry& /*trackEntry*/) {
    engine::log("We are ended", scene().time().time);
}

void CatAnimation::reflect(engine::Reflect<CatAnimation>& r) {
    r.field("catAnimation", &CatAnimation::catAnimation)
        .field("catAnimationL", &CatAnimation::catAnimationL)
        .field("playRandomAnim", &CatAnimation::playRandomAnim)
        .field("animationNames", &CatAnimation::animationNames)
        .field("sheduelAnim", &CatAnimation::sheduelAnim);
    // onAnyComplete invokes playRandomIdle by name, so that string and the name registered here
    // must change together.
    r.operation("PlayHappy", &CatAnimation::PlayHappy)
        .operation("playRandomIdle", &CatAnimation::playRandomIdle)
        .operation("DoAnim", &CatAnimation::DoAnim);
}

}  // namespace game
