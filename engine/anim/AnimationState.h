#pragma once
// AnimationState: which animations play on which track, and the events they raise.
//
//   AnimationState state(skeletonData);
//   auto entry = state.setAnimation(1, "happy", true);
//   entry->onComplete = [](TrackEntry& e) { ... };        // every loop end of this entry
//   state.addListener(AnimationEvent::Complete, [](TrackEntry& e) { ... });  // every entry
//   state.update(deltaTime);                              // advance, raise and deliver events
//   state.apply(skeleton);                                // pose the skeleton
//
// Tracks are numbered from 0; a higher track overrides the lower ones for what it keys and lets
// the rest show through. Setting an animation on a track crossfades from what played there over
// the entry's mixDuration. Entries raise Start when they become current, Complete at every loop end
// of a looping entry (once at the end of a non-looping one), and End when they are replaced,
// discarded from the queue, released or cleared. Events are queued and delivered by update(), on
// the caller's thread, in the order they happened; listeners may set, add and clear animations
// from inside a callback (what they cause is delivered in the same update).

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimationEvent { Start, Complete, End };

class TrackEntry {
public:
    using Listener = std::function<void(TrackEntry&)>;

    bool loop = false;
    float timeScale = 1;       // multiplies the state's time scale for this entry
    float mixDuration = 0.2f;  // seconds of crossfade from what played before; 0 snaps
    bool releaseAtEnd = false; // after its run, with nothing queued, mix back to the tracks below
                               // over the state's defaultMix (the entry then ends)
    Listener onStart, onComplete, onEnd;  // cleared after End has been delivered

    // The animation's name ("" for the internal empty entry that mixes a track out).
    [[nodiscard]] const std::string& animationName() const;
    [[nodiscard]] const Animation* animation() const { return animation_; }
    [[nodiscard]] int trackIndex() const { return track_; }
    // Seconds played since the entry became current (scaled by the time scales).
    [[nodiscard]] float trackTime() const { return trackTime_; }
    // The time within the animation that is shown: wrapped for loops, held at the end otherwise.
    [[nodiscard]] float animationTime() const;
    // Complete events raised so far (loop ends of a looping entry).
    [[nodiscard]] int completedLoops() const { return completedLoops_; }
    [[nodiscard]] bool ended() const { return ended_; }

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float mixTime_ = 0;
    float delay_ = 0;  // queued: start once the entry before it has played this long
    int completedLoops_ = 0;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;

    [[nodiscard]] float mixAlpha() const;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    using ListenerId = int;
    static constexpr int kMaxTracks = 16;

    // `data` must not be null (an empty SkeletonData has no animations to play).
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;      // scales every track's time
    float defaultMix = 0.2f;  // the mixDuration new entries start with

    // Plays `name` on `track` now, replacing (and ending) what played there and what was queued.
    // An unknown name or a bad track logs "ANIM: ..." and returns null.
    TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the last entry of `track`: it starts `delay` seconds after that entry
    // started, or, with delay <= 0, at that entry's end plus delay. On an empty track it starts
    // after `delay` seconds (now, when delay <= 0). Errors as for setAnimation.
    TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay);
    // Mixes the track out to the tracks below over `mixDuration`, ending its entries.
    void setEmptyAnimation(int track, float mixDuration);
    // Stops a track at once: its current and queued entries end.
    void clearTrack(int track);
    void clearTracks();

    // The entry playing on a track, or null (also while the track is only mixing out).
    [[nodiscard]] TrackEntryPtr current(int track) const;

    // Advances every track by deltaTime * timeScale, then delivers the events raised.
    void update(float deltaTime);
    // Poses `skeleton` (which must come from the same data): setup pose, then the tracks in order.
    void apply(Skeleton& skeleton);

    // Calls `listener` for the events of every entry (after the entry's own listener).
    ListenerId addListener(AnimationEvent event, TrackEntry::Listener listener);
    void removeListener(ListenerId id);

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };
    struct Subscription {
        ListenerId id;
        AnimationEvent event;
        TrackEntry::Listener listener;
        bool removed = false;
    };
    struct PendingEvent {
        AnimationEvent event;
        TrackEntryPtr entry;
    };

    [[nodiscard]] bool validTrack(int track) const;
    [[nodiscard]] TrackEntryPtr makeEntry(int track, std::string_view name, bool loop);
    [[nodiscard]] TrackEntryPtr makeEmptyEntry(int track, float mixDuration) const;
    void replaceCurrent(Track& track, TrackEntryPtr next);
    void discardQueue(Track& track);
    void endEntry(const TrackEntryPtr& entry);
    void advanceTrack(Track& track, float delta);
    void raiseCompletes(const TrackEntryPtr& entry);
    void queueEvent(AnimationEvent event, const TrackEntryPtr& entry);
    void deliverEvents();
    void applyEntry(const TrackEntry& entry, float weight, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Subscription> subscriptions_;
    ListenerId nextListenerId_ = 1;
    std::vector<PendingEvent> pending_;
    bool delivering_ = false;
    // The pose below the track being applied, kept between frames so that applying allocates nothing.
    std::vector<BonePose> bonesBelow_;
    std::vector<SlotPose> slotsBelow_;
};

}  // namespace engine
