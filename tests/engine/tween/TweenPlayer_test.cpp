// The playhead: frame timing, start delay, loops, and callbacks that change tweens while they run.

#include "TweenTestSupport.h"

using namespace engine;
using engine::test::kFrame;

namespace {

// Adds one object to the stepped scene. At 60 frames a second a 0.5 s tween takes 30 advancing
// frames, after one frame that sets it up, and the frame counts in these tests follow from that.
class TweenPlayback : public engine::test::TweenScene {
protected:
    float x() const { return mover->transform().localPosition().x; }
    // The initializer runs after the base fixture is constructed, so the scene already exists, and
    // each test gets a fresh mover at the origin.
    SceneObject* mover = &object("mover");
};

}  // namespace

TEST_F(TweenPlayback, SetUpInTheCreationFrameThenAdvancesFromTheNext) {
    long created = 0, completed = 0;
    // The action runs in the update step and the tween manager advances later in the same frame,
    // so creation and set-up share one frame.
    inNextFrame([&] {
        created = frameCount();
        tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).onComplete([&] { completed = frameCount(); });
    });
    EXPECT_FLOAT_EQ(x(), 0.0f);  // the creation frame's tween step only sets it up
    frames(15);
    EXPECT_NEAR(x(), 5.0f, 1e-4f);
    // 15 + 14 = 29 advancing frames, one short of the 30 that make 0.5 s.
    frames(14);
    EXPECT_LT(x(), 10.0f);
    EXPECT_EQ(completed, 0);
    frame();
    EXPECT_EQ(x(), 10.0f);  // exactly the end value
    EXPECT_EQ(completed, created + 30);
}

// Halfway through, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
TEST_F(TweenPlayback, DefaultEaseIsOutQuad) {
    tweens.localMoveX(mover, 1, 1.0f);
    frames(31);  // set-up frame, then half a second
    EXPECT_NEAR(x(), 0.75f, 1e-4f);
}

TEST_F(TweenPlayback, ZeroDurationShowsInTheCreationFrame) {
    int completions = 0;
    tweens.localMoveX(mover, 4, 0).onComplete([&] { ++completions; });
    frame();
    EXPECT_EQ(x(), 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenPlayback, StartDelayHoldsTheValueAndTakesTheStartAfterIt) {
    tweens.localMoveX(mover, 10, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    frame();
    // 25 frames here and 5 more below make the 30 frames of the 0.5 s delay. The move falls
    // between them, so a start value taken at set-up would be 0 instead of 2.
    frames(25);
    mover->transform().setLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    frames(5);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    // 15 of 30 frames is half the way from 2 to 10, which is 6.
    frames(15);
    EXPECT_NEAR(x(), 6.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(x(), 10.0f);
}

TEST_F(TweenPlayback, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float end;
        float midSecondLoop;  // value 7 frames into the second loop (linear 0 -> 10 over 30 frames)
    };
    // Each loop covers 10 units. Restart ends at 10 every time, Yoyo ends at 0 after an even count
    // and at 10 after an odd one, and Incremental adds 10 per loop, so three loops end at 30.
    const Case cases[] = {
        {3, LoopType::Restart, 10, 7 / 3.0f},
        {2, LoopType::Yoyo, 0, 10 - 7 / 3.0f},
        {3, LoopType::Yoyo, 10, 10 - 7 / 3.0f},
        {3, LoopType::Incremental, 30, 10 + 7 / 3.0f},
    };
    for (const Case& c : cases) {
        // Puts the type and the loop count into one number; the counts are below 10, so they stay
        // readable as the last digit.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        // The tween starts from the current position, so the end value left by the previous case
        // has to be cleared first.
        mover->transform().setLocalPosition({});
        int steps = 0, completions = 0;
        Tween t = tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).setLoops(c.loops, c.type);
        t.onStepComplete([&] { ++steps; }).onComplete([&] { ++completions; });
        frame();
        frames(30 + 7);
        EXPECT_NEAR(x(), c.midSecondLoop, 1e-3f);
        // Stops one frame before the end: for three loops 37 + 52 = 89 of 90 frames, for two 37 +
        // 22 = 59 of 60.
        frames(30 * c.loops - 37 - 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(steps, c.loops - 1);
        frame();
        EXPECT_EQ(x(), c.end);
        // The last loop reports its step as well as the completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenPlayback, EndlessLoopsNeverComplete) {
    int steps = 0, completions = 0;
    Tween t = tweens.localMoveX(mover, 1, 0.5f).setLoops(-1, LoopType::Yoyo);
    t.onStepComplete([&] { ++steps; }).onComplete([&] { ++completions; });
    frame();
    // 600 frames at 30 per loop give the 20 steps expected below.
    frames(600);  // ten seconds
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);  // twenty loops: back at the start
}

TEST_F(TweenPlayback, TimeOvershootingALoopFlowsIntoTheNext) {
    tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).setLoops(2);
    frame();
    // The large steps do not line up with the 0.5 s loop, so the last one crosses its end. The
    // remaining 0.04 s is 0.08 of a loop, or 0.8 units; dropping it would leave the value at a
    // loop boundary.
    frames(6, 0.09f);  // 0.54 s: 0.04 s into the second loop
    EXPECT_NEAR(x(), 0.8f, 1e-4f);
}

TEST_F(TweenPlayback, KillingFromInsideItsOwnCallbackStopsIt) {
    // Declared before the tween is made because the callback captures the handle by reference; it
    // has been assigned by the time a later frame runs the callback.
    Tween t;
    int steps = 0;
    t = tweens.localMoveX(mover, 10, 0.5f).setLoops(-1).onStepComplete([&] {
        if (++steps == 2) t.kill();
    });
    frame();
    // Enough time for ten loops, so a kill that failed to stop the tween would show in the step
    // count.
    frames(300);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(x(), 10.0f);  // left where the second loop ended
}

TEST_F(TweenPlayback, FinishingFromInsideItsOwnCallbackEndsTheLoopAndCompletes) {
    Tween t;
    int updates = 0, completions = 0;
    t = tweens.localMoveX(mover, 10, 0.5f).setLoops(-1, LoopType::Yoyo);
    t.onUpdate([&] {
         // The tenth update falls within the first 30-frame loop, which runs forward, so
         // completing jumps to 10 although the tween is endless.
         if (++updates == 10) t.kill(true);
     }).onComplete([&] { ++completions; });
    frame();
    frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x(), 10.0f);  // the end of the loop being played
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenPlayback, CallbacksMayKillAndCreateOtherTweens) {
    SceneObject& other = object("other");
    Tween victim = tweens.localMoveY(&other, 5, 1.0f);
    Tween created;
    // Runs while the manager is stepping its tweens, so killing one and adding another must not
    // disturb that pass.
    tweens.localMoveX(mover, 1, 0.2f).onComplete([&] {
        victim.kill();
        created = tweens.localMoveZ(mover, 3, 0.2f).setEase(Ease::Linear);
    });
    frame();
    frames(12);
    EXPECT_FALSE(victim.isActive());
    // Read after the frame has finished, so the test does not depend on whether the victim was
    // stepped before or after the kill.
    const float yAtKill = other.transform().localPosition().y;
    EXPECT_TRUE(created.isPlaying());
    // Twelve frames are exactly 0.2 s. The new tween reaches 3 in them because its set-up took
    // place in the frame that created it.
    frames(12);
    EXPECT_EQ(other.transform().localPosition().y, yAtKill);
    EXPECT_EQ(mover->transform().localPosition().z, 3.0f);
}

TEST_F(TweenPlayback, RestartFromItsOwnCompletionReplays) {
    Tween t;
    int completions = 0;
    // Auto-kill is off so that the tween still exists to be restarted. The count lets just the
    // first completion restart it; otherwise it would replay forever.
    t = tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).setAutoKill(false).onComplete([&] {
        if (++completions == 1) t.restart();
    });
    frame();
    frames(30);
    EXPECT_EQ(x(), 0.0f);  // rewound at once
    // No extra set-up frame is needed here: the restart came from inside the tween step, and 15
    // frames later the tween is halfway.
    frames(15);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenPlayback, ACustomCurveShapesTheWay) {
    // The curve maps the played fraction to a fraction of the way: 0.25 gives 0 and 0.75 gives
    // 0.8, which is 8 of 10 units.
    tweens.localMoveX(mover, 10, 1.0f).setEase([](float t) { return t < 0.5f ? 0.0f : 0.8f; });
    frame();
    frames(15);
    EXPECT_EQ(x(), 0.0f);
    frames(30);
    EXPECT_FLOAT_EQ(x(), 8.0f);
    frames(15);
    EXPECT_EQ(x(), 10.0f);  // the end is the end value, whatever the curve says
}
