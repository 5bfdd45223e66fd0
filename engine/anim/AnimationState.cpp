// Design notes.
// - A track's current entry keeps the entry it replaced in `mixingFrom_` until the crossfade is
//   over; that one may keep its own predecessor, so quick successive changes stay smooth.
// - Crossfades are linear, so the pose of a track is the pose below it plus a weighted sum of what
//   each entry of the chain adds: the current entry weighs its mix alpha a0, the one it replaced
//   (1 - a0) * a1, and so on. Empty entries (a track mixing in from nothing or mixing out) add
//   nothing, which is how a track fades in over and out of the tracks below.
// - Events are only queued while times advance or entries change; deliverEvents() runs the
//   listeners afterwards, so a listener that changes tracks never invalidates the walk that raised
//   the event. What a listener causes is appended to the same queue and delivered in the same pass.

#include "engine/anim/AnimationState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// A huge step over a very short loop must not flood the listeners.
constexpr int kMaxCompletesPerUpdate = 100;

const std::string kEmptyName;

}  // namespace

const std::string& TrackEntry::animationName() const { return animation_ ? animation_->name : kEmptyName; }

float TrackEntry::animationTime() const {
    float duration = animation_ ? animation_->duration : 0;
    if (duration <= 0) return 0;
    float t = std::max(trackTime_, 0.0f);
    return loop ? std::fmod(t, duration) : std::min(t, duration);
}

float TrackEntry::mixAlpha() const {
    if (!mixingFrom_ || mixDuration <= 0) return 1;
    return std::clamp(mixTime_ / mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "AnimationState: pass an empty SkeletonData rather than null");
}

AnimationState::~AnimationState() {
    // Listeners often capture their own entry; drop them so that no entry keeps itself alive.
    auto forget = [](const TrackEntryPtr& e) {
        for (TrackEntry* f = e.get(); f; f = f->mixingFrom_.get()) f->onStart = f->onComplete = f->onEnd = nullptr;
    };
    for (Track& t : tracks_) {
        forget(t.current);
        for (const TrackEntryPtr& q : t.queue) forget(q);
    }
    for (const PendingEvent& p : pending_) forget(p.entry);
}

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    log("ANIM: ", data_->source, ": track ", track, " is outside 0..", kMaxTracks - 1);
    return false;
}

TrackEntryPtr AnimationState::makeEntry(int track, std::string_view name, bool loop) {
    if (!validTrack(track)) return nullptr;
    const Animation* animation = data_->findAnimation(name);
    if (!animation) {
        log("ANIM: ", data_->source, ": unknown animation \"", name, "\"");
        return nullptr;
    }
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = animation;
    entry->track_ = track;
    entry->loop = loop;
    entry->mixDuration = defaultMix;
    entry->releaseAtEnd = animation->releaseAtEnd;
    return entry;
}

TrackEntryPtr AnimationState::makeEmptyEntry(int track, float mixDuration) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->track_ = track;
    entry->mixDuration = mixDuration;
    return entry;
}

void AnimationState::endEntry(const TrackEntryPtr& entry) {
    if (!entry || entry->ended_) return;
    entry->ended_ = true;
    if (entry->animation_) queueEvent(AnimationEvent::End, entry);
}

void AnimationState::discardQueue(Track& track) {
    for (const TrackEntryPtr& queued : track.queue) endEntry(queued);
    track.queue.clear();
}

void AnimationState::replaceCurrent(Track& track, TrackEntryPtr next) {
    endEntry(track.current);
    next->mixingFrom_ = track.current ? track.current : makeEmptyEntry(next->track_, 0);
    track.current = std::move(next);
    if (track.current->animation_) queueEvent(AnimationEvent::Start, track.current);
}

TrackEntryPtr AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    TrackEntryPtr entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    endEntry(t.current);
    discardQueue(t);
    replaceCurrent(t, entry);
    return entry;
}

TrackEntryPtr AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    TrackEntryPtr entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    const TrackEntryPtr& last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        if (delay <= 0) {
            replaceCurrent(t, entry);
            return entry;
        }
        // Wait on an empty entry, which shows the tracks below until the delay is over.
        replaceCurrent(t, makeEmptyEntry(track, 0));
    } else if (delay <= 0) {
        float lastDuration = last->animation_ ? last->animation_->duration : 0;
        delay = std::max(0.0f, lastDuration + delay);
    }
    entry->delay_ = std::max(0.0f, delay);
    t.queue.push_back(entry);
    return entry;
}

void AnimationState::setEmptyAnimation(int track, float mixDuration) {
    if (!validTrack(track) || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.current) return;
    endEntry(t.current);
    discardQueue(t);
    replaceCurrent(t, makeEmptyEntry(track, mixDuration));
}

void AnimationState::clearTrack(int track) {
    if (!validTrack(track) || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    endEntry(t.current);
    discardQueue(t);
    t.current.reset();
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

TrackEntryPtr AnimationState::current(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    const TrackEntryPtr& e = tracks_[static_cast<size_t>(track)].current;
    return e && e->animation_ ? e : nullptr;
}

void AnimationState::update(float deltaTime) {
    float delta = deltaTime * timeScale;
    for (Track& t : tracks_) advanceTrack(t, delta);
    deliverEvents();
}

void AnimationState::advanceTrack(Track& track, float delta) {
    TrackEntryPtr e = track.current;
    if (!e) return;
    for (TrackEntry* f = e.get(); f; f = f->mixingFrom_.get()) {
        f->trackTime_ += delta * f->timeScale;
        f->mixTime_ += delta;
    }
    // Once an entry has fully mixed in, nothing it replaced shows any more.
    for (TrackEntry* f = e.get(); f; f = f->mixingFrom_.get()) {
        if (f->mixAlpha() >= 1) {
            f->mixingFrom_.reset();
            break;
        }
    }
    if (e->animation_ && !e->ended_) raiseCompletes(e);

    if (!track.queue.empty()) {
        TrackEntryPtr next = track.queue.front();
        if (e->trackTime_ < next->delay_) return;
        track.queue.erase(track.queue.begin());
        float overshoot = e->trackTime_ - next->delay_;
        replaceCurrent(track, next);
        next->trackTime_ = overshoot;
        next->mixTime_ = overshoot;
        return;
    }
    if (!e->animation_) {
        if (!e->mixingFrom_) track.current.reset();  // fully mixed out: the track is empty again
        return;
    }
    if (e->releaseAtEnd && !e->loop && e->trackTime_ >= e->animation_->duration) {
        replaceCurrent(track, makeEmptyEntry(e->track_, defaultMix));
    }
}

void AnimationState::raiseCompletes(const TrackEntryPtr& entry) {
    float t = entry->trackTime_;
    if (t < 0) return;
    float duration = entry->animation_->duration;
    int target = 1;
    if (duration > 0) target = entry->loop ? static_cast<int>(std::floor(t / duration)) : (t >= duration ? 1 : 0);
    int raised = 0;
    while (entry->completedLoops_ < target) {
        ++entry->completedLoops_;
        if (raised++ < kMaxCompletesPerUpdate) queueEvent(AnimationEvent::Complete, entry);
    }
}

void AnimationState::queueEvent(AnimationEvent event, const TrackEntryPtr& entry) {
    pending_.push_back({event, entry});
}

void AnimationState::deliverEvents() {
    if (delivering_) return;  // a listener's changes join the pass already running
    delivering_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
        PendingEvent event = pending_[i];  // a copy: listeners may append to pending_
        TrackEntry& entry = *event.entry;
        // Copies, so that a listener may reassign or clear the very function that is running.
        TrackEntry::Listener own = event.event == AnimationEvent::Start      ? entry.onStart
                                   : event.event == AnimationEvent::Complete ? entry.onComplete
                                                                             : entry.onEnd;
        if (own) own(entry);
        size_t count = subscriptions_.size();  // listeners added now hear the next event
        for (size_t s = 0; s < count; ++s) {
            if (subscriptions_[s].removed || subscriptions_[s].event != event.event) continue;
            TrackEntry::Listener listener = subscriptions_[s].listener;
            listener(entry);
        }
        if (event.event == AnimationEvent::End) entry.onStart = entry.onComplete = entry.onEnd = nullptr;
    }
    pending_.clear();
    std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
    delivering_ = false;
}

AnimationState::ListenerId AnimationState::addListener(AnimationEvent event, TrackEntry::Listener listener) {
    ListenerId id = nextListenerId_++;
    subscriptions_.push_back({id, event, std::move(listener)});
    return id;
}

void AnimationState::removeListener(ListenerId id) {
    for (Subscription& s : subscriptions_) {
        if (s.id == id) s.removed = true;  // erased once no delivery walks the list
    }
    if (!delivering_) std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
}

void AnimationState::apply(Skeleton& skeleton) {
    assert(&skeleton.data() == data_.get() && "AnimationState::apply: the skeleton comes from other data");
    skeleton.setToSetupPose();
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        bonesBelow_ = skeleton.bones();
        slotsBelow_ = skeleton.slots();
        float remaining = 1;
        for (const TrackEntry* f = t.current.get(); f && remaining > 0; f = f->mixingFrom_.get()) {
            float alpha = f->mixAlpha();
            applyEntry(*f, remaining * alpha, skeleton);
            remaining *= 1 - alpha;
        }
    }
}

void AnimationState::applyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton) {
    if (!entry.animation_ || weight <= 0) return;
    float time = entry.animationTime();
    for (const BoneTimeline& timeline : entry.animation_->bones) {
        auto index = static_cast<size_t>(timeline.bone);
        const BoneData& setup = data_->bones[index];
        const BonePose& below = bonesBelow_[index];
        BonePose& pose = skeleton.bones()[index];
        if (!timeline.rotate.empty()) {
            pose.rotation += weight * (setup.rotation + sampleKeys(timeline.rotate, time) - below.rotation);
        }
        if (!timeline.translate.empty()) {
            Vec2 offset = sampleKeys(timeline.translate, time);
            pose.x += weight * (setup.x + offset.x - below.x);
            pose.y += weight * (setup.y + offset.y - below.y);
        }
        if (!timeline.scale.empty()) {
            Vec2 factor = sampleKeys(timeline.scale, time);
            pose.scaleX += weight * (setup.scaleX * factor.x - below.scaleX);
            pose.scaleY += weight * (setup.scaleY * factor.y - below.scaleY);
        }
    }
    for (const SlotTimeline& timeline : entry.animation_->slots) {
        auto index = static_cast<size_t>(timeline.slot);
        SlotPose& pose = skeleton.slots()[index];
        if (!timeline.color.empty()) {
            Color target = sampleKeys(timeline.color, time);
            const Color& below = slotsBelow_[index].color;
            pose.color = {pose.color.r + weight * (target.r - below.r), pose.color.g + weight * (target.g - below.g),
                          pose.color.b + weight * (target.b - below.b), pose.color.a + weight * (target.a - below.a)};
        }
        // Attachments cannot blend: the entry that dominates the crossfade shows its own.
        if (!timeline.attachment.empty() && weight >= 0.5f) pose.attachment = sampleKeys(timeline.attachment, time);
    }
}

}  // namespace engine
