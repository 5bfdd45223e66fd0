/*
 * Drives AnimationState frame by frame on a small test skeleton and checks which events it raises,
 * in what order, and which pose it leaves on the bones and slots. The fixture gives each test its
 * own state, skeleton and event log, and attaches the log before the test body sets an animation.
 * Time moves through run(), which only updates the state; the pose changes when the state is
 * applied to the skeleton, so a test must apply before it looks at bones.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Log.h"
#include "test_skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;
// The first three index bones and kEye indexes slots, so kArm and kEye may both be 1.
constexpr int kArm = 1, kHand = 2, kTail = 3, kEye = 1;

// Every event of a state, as "Event:animation@track", in delivery order.
struct EventLog {
    std::vector<std::string> lines;
    void attach(AnimationState& state) {
        const std::pair<AnimationEvent, const char*> kinds[] = {
            {AnimationEvent::Start, "Start"}, {AnimationEvent::Complete, "Complete"}, {AnimationEvent::End, "End"}};
        for (auto [event, label] : kinds) {
            state.addListener(event, [this, label](TrackEntry& e) {
                lines.push_back(std::string(label) + ":" + e.animationName() + "@" + std::to_string(e.trackIndex()));
            });
        }
    }
    [[nodiscard]] int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

class AnimationStateTest : public ::testing::Test {
protected:
    // Must stay above state and skeleton: members are built in the order declared, and both take
    // data in their initialisers.
    std::shared_ptr<const SkeletonData> data = testing::testSkeleton();
    AnimationState state{data};
    Skeleton skeleton{data};
    EventLog events;

    void SetUp() override { events.attach(state); }
    // Rounds to whole frames, so 1.01 s at 1/60 s becomes 61 frames, or about 1.017 s. A time that
    // lands right on a loop end would make the event count depend on float rounding.
    void run(float seconds, float step = kFrame) {
        int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) state.update(step);
    }
    float armRotation() {
        state.apply(skeleton);
        return skeleton.bones()[kArm].rotation;
    }
};

struct LoopCase {
    const char* animation;  // "raise" lasts 1 s, "wag" 0.5 s, "short" 0.25 s
    float step;
    float seconds;
    int completes;
};

class LoopCompleteTest : public AnimationStateTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCompleteTest, CompletesAtEveryLoopEnd) {
    const LoopCase& c = GetParam();
    TrackEntryPtr entry = state.setAnimation(0, c.animation, true);
    ASSERT_TRUE(entry);
    int own = 0;
    entry->onComplete = [&own](TrackEntry&) { ++own; };
    run(c.seconds, c.step);
    EXPECT_EQ(own, c.completes);
    EXPECT_EQ(events.count(std::string("Complete:") + c.animation + "@0"), c.completes);
    EXPECT_EQ(events.count(std::string("End:") + c.animation + "@0"), 0) << "a loop never ends by itself";
}

// 2.2 s of a 0.5 s loop is 4.4 loops, so 4 completions. Four steps of 0.6 s over a 0.25 s loop
// make 9.6 loops, so 9, with two or three raised in one update. The last case stops at 0.9 s,
// short of the first end.
INSTANTIATE_TEST_SUITE_P(Loops, LoopCompleteTest,
                         ::testing::Values(LoopCase{"raise", kFrame, 5.5f, 5},
                                           LoopCase{"wag", kFrame, 2.2f, 4},
                                           // A step longer than the loop still raises every loop end.
                                           LoopCase{"short", 0.6f, 2.4f, 9},
                                           LoopCase{"raise", 0.1f, 0.9f, 0}));

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    TrackEntryPtr entry = state.setAnimation(0, "raise", false);
    entry->mixDuration = 0;
    run(4);
    EXPECT_EQ(events.count("Complete:raise@0"), 1);
    EXPECT_EQ(events.count("End:raise@0"), 0);
    EXPECT_EQ(state.current(0), entry);
    EXPECT_NEAR(armRotation(), 90, 1e-3f);
}

TEST_F(AnimationStateTest, ReplacedEntryEndsAndTheNewOneStarts) {
    TrackEntryPtr first = state.setAnimation(0, "raise", true);
    int firstEnds = 0;
    first->onEnd = [&firstEnds](TrackEntry&) { ++firstEnds; };
    run(0.5f);
    TrackEntryPtr second = state.setAnimation(0, "lower", true);
    run(0.1f);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_TRUE(first->ended());
    // No Complete appears, as the entry is replaced at 0.5 s of its 1 s; the old entry's End comes
    // before the new one's Start.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"Start:raise@0", "End:raise@0", "Start:lower@0"}));
    EXPECT_EQ(state.current(0), second);
    // The ended entry's listeners are let go, so a listener that holds its entry frees it.
    EXPECT_FALSE(first->onEnd);
}

TEST_F(AnimationStateTest, ClearedTrackEndsItsCurrentAndQueuedEntries) {
    state.setAnimation(1, "raise", true);
    state.addAnimation(1, "lower", false, 0);
    run(0.2f);
    // At 0.2 s "lower" still waits behind the 1 s loop. Clearing ends it all the same, so a
    // listener may get an End that no Start came before.
    state.clearTrack(1);
    run(0.2f);
    EXPECT_EQ(events.count("End:raise@1"), 1);
    EXPECT_EQ(events.count("End:lower@1"), 1);
    EXPECT_EQ(events.count("Start:lower@1"), 0) << "a queued entry that never played does not start";
    EXPECT_EQ(state.current(1), nullptr);
    EXPECT_NEAR(armRotation(), 0, 1e-4f) << "a cleared track leaves the setup pose";
}

TEST_F(AnimationStateTest, StateHearsTheCompletionOfEveryEntryOnEveryTrack) {
    state.setAnimation(0, "raise", true);
    state.setAnimation(1, "short", false);
    state.setAnimation(2, "wag", true);
    std::vector<std::string> completed;
    state.addListener(AnimationEvent::Complete, [&completed](TrackEntry& e) {
        completed.push_back(e.animationName() + "@" + std::to_string(e.trackIndex()));
    });
    run(1.02f);
    // Sorted, so the order in which the tracks report does not matter. After 61 frames, about
    // 1.017 s, the 0.5 s loop has ended twice and the 1 s loop once.
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (std::vector<std::string>{"raise@0", "short@1", "wag@2", "wag@2"}));
}

TEST_F(AnimationStateTest, ListenerMaySetAnimationsWhileEventsAreDelivered) {
    // Ping-pong between two one-off animations from the state's complete listener, and replace the
    // entry from inside its own complete listener: every switch is delivered in the same update.
    state.addListener(AnimationEvent::Complete, [this](TrackEntry& e) {
        // "raise" on track 2 completes at about 1.25 s; without this check its completion would
        // put "short" on track 1 and cut off the entry playing there.
        if (e.trackIndex() != 1) return;
        state.setAnimation(1, e.animationName() == "short" ? "wag" : "short", false);
    });
    TrackEntryPtr first = state.setAnimation(1, "short", false);
    int ownCompletes = 0;
    // Capturing first makes a cycle: the entry owns the callback and the callback owns the entry.
    // Dropping the callback at End breaks it, which leaves the local variable as the one owner
    // counted below.
    first->onComplete = [this, &ownCompletes, first](TrackEntry&) {
        ++ownCompletes;
        state.setAnimation(2, "raise", false);  // another track, from the entry's own listener
    };
    run(2.0f);  // short 0.25 + wag 0.5 + short 0.25 + wag 0.5 + short 0.25 = 1.75
    EXPECT_EQ(ownCompletes, 1);
    EXPECT_EQ(events.count("Complete:short@1"), 3);
    EXPECT_EQ(events.count("Complete:wag@1"), 2);
    EXPECT_EQ(events.count("End:short@1"), 3);
    EXPECT_EQ(events.count("Start:raise@2"), 1);
    EXPECT_EQ(first.use_count(), 1) << "the listener's copy of its own entry is released at End";
}

TEST_F(AnimationStateTest, ListenerRemovedDuringDeliveryHearsNoMore) {
    int heard = 0;
    AnimationState::ListenerId id = 0;
    // The lambda takes id by reference because its value is known only after addListener returns.
    // The log's own listener stays on and hears all four loop ends in 1.05 s, so removal stops one
    // listener and not the delivery.
    id = state.addListener(AnimationEvent::Complete, [&](TrackEntry&) {
        ++heard;
        state.removeListener(id);
    });
    state.setAnimation(0, "short", true);
    run(1.05f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events.count("Complete:short@0"), 4);
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackLogsAndReturnsNull) {
    LogCapture log;
    EXPECT_EQ(state.setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.addAnimation(1, "nope", true, 0), nullptr);
    EXPECT_EQ(state.setAnimation(-1, "raise", true), nullptr);
    EXPECT_EQ(state.setAnimation(AnimationState::kMaxTracks, "raise", true), nullptr);
    EXPECT_EQ(log.count("ANIM: test.json: unknown animation \"nope\""), 2);
    EXPECT_TRUE(log.contains("ANIM: test.json: track -1 is outside 0..15"));
    // Time must pass here, or an entry queued by one of the refused calls would have had no chance
    // to raise an event.
    run(0.5f);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(AnimationStateTest, HigherTrackOverridesWhatItKeysAndLetsTheRestShowThrough) {
    state.setAnimation(0, "lower", true)->mixDuration = 0;  // arm -40
    state.setAnimation(1, "short", true)->mixDuration = 0;  // hand up by 1
    run(0.1f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, -40, 1e-4f);
    EXPECT_NEAR(skeleton.bones()[kHand].y, 1, 1e-4f);
    state.setAnimation(1, "raise", true)->mixDuration = 0;  // the arm now belongs to track 1
    run(0.5f);
    EXPECT_NEAR(armRotation(), 45, 1e-3f);
    // Neither "lower" nor "raise" keys the hand, so once "short" is gone apply has to put it back
    // to its setup value and not leave the last 1 there.
    EXPECT_NEAR(skeleton.bones()[kHand].y, 0, 1e-4f);
}

TEST_F(AnimationStateTest, CrossfadeBlendsLinearlyOverTheMixDuration) {
    state.setAnimation(0, "lower", true)->mixDuration = 0;
    run(0.5f);
    TrackEntryPtr wag = state.setAnimation(0, "wag", true);
    wag->mixDuration = 0.2f;
    // Halfway through the mix: the arm (keyed only by "lower") is halfway back to its setup pose,
    // the tail (keyed only by "wag") halfway to 20 degrees.
    run(0.1f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, -20, 0.5f);
    EXPECT_NEAR(skeleton.bones()[kTail].rotation, 10, 0.5f);
    run(0.2f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, 0, 1e-4f);
    EXPECT_NEAR(skeleton.bones()[kTail].rotation, 20, 1e-4f);
}

TEST_F(AnimationStateTest, NewTrackFadesInOverTheTracksBelow) {
    state.setAnimation(0, "lower", true)->mixDuration = 0;
    state.setAnimation(1, "raise", false)->mixDuration = 0.5f;
    run(0.25f);
    // Half mixed in: halfway between -40 (below) and 22.5 (raise at 0.25 s).
    EXPECT_NEAR(armRotation(), (-40 + 22.5f) / 2, 0.5f);
}

TEST_F(AnimationStateTest, ReleasedEntryMixesBackToTheTracksBelowAndEnds) {
    state.setAnimation(0, "lower", true)->mixDuration = 0;
    TrackEntryPtr blink = state.setAnimation(1, "blink", false);
    blink->mixDuration = 0;
    EXPECT_TRUE(blink->releaseAtEnd) << "taken from the animation";
    run(0.15f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, 60, 1e-4f);
    EXPECT_EQ(skeleton.shownAttachment(kEye)->name, "closed");
    EXPECT_EQ(skeleton.slots()[kEye].color, (Color{1, 0, 0, 1}));
    // Unlike "raise" above, which holds its last pose, "blink" gives up its track: after 0.35 s it
    // has completed, ended and left the track empty.
    run(0.2f);
    EXPECT_EQ(events.count("Complete:blink@1"), 1);
    EXPECT_EQ(events.count("End:blink@1"), 1);
    EXPECT_EQ(state.current(1), nullptr);
    run(0.5f);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, -40, 1e-4f);
    EXPECT_EQ(skeleton.shownAttachment(kEye)->name, "open");
    EXPECT_EQ(skeleton.slots()[kEye].color, Color::white());
}

TEST_F(AnimationStateTest, QueuedEntryFollowsAtTheEndOfTheOneBefore) {
    state.setAnimation(0, "short", false);
    TrackEntryPtr queued = state.addAnimation(0, "wag", true, 0);
    run(0.2f);
    EXPECT_EQ(events.count("Start:wag@0"), 0);
    run(0.1f);
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"Start:short@0", "Complete:short@0", "End:short@0", "Start:wag@0"}));
    EXPECT_EQ(state.current(0), queued);
    // The switch is due at 0.25 s and the run reaches 0.3 s, which leaves 0.05 s on the new entry;
    // the tolerance is a little over one frame of 0.0167 s.
    EXPECT_NEAR(queued->trackTime(), 0.05f, 0.02f) << "the time past the switch carries over";
}

TEST_F(AnimationStateTest, QueuedEntryWithDelayWaitsOnAnEmptyTrack) {
    TrackEntryPtr queued = state.addAnimation(3, "wag", false, 0.5f);
    run(0.4f);
    EXPECT_EQ(state.current(3), nullptr);
    run(0.2f);
    EXPECT_EQ(state.current(3), queued);
    EXPECT_EQ(events.count("Start:wag@3"), 1);
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    state.timeScale = 2;
    TrackEntryPtr entry = state.setAnimation(0, "raise", true);
    entry->timeScale = 1.5f;
    // 61 frames of 1/60 s, times 2 and 1.5, give about 3.05 s of animation, so three loop ends.
    run(1.01f);
    EXPECT_EQ(events.count("Complete:raise@0"), 3);
}

TEST_F(AnimationStateTest, MirroredAnimationFlipsTheRoot) {
    state.setAnimation(0, "l_raise", false)->mixDuration = 0;
    run(0.5f);
    state.apply(skeleton);
    // apply sets the bones' local values, and the world transforms have to be worked out from them
    // afterwards. The arm's own rotation keeps its sign, 45, while the flip shows in world space:
    // the hand lies at x = -10 - 3.54 = -13.54.
    skeleton.updateWorldTransforms();
    EXPECT_NEAR(skeleton.bones()[kArm].rotation, 45, 1e-3f);
    EXPECT_NEAR(skeleton.worldTransform(kArm).origin.x, -10, 1e-4f);
    EXPECT_NEAR(skeleton.worldTransform(kHand).origin.x, -10 - 5 * std::cos(45 * kDegToRad), 1e-3f);
}

}  // namespace
}  // namespace engine
