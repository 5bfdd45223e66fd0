// Tween handles: kill, pause, restart, queries, relative and from values, callback owners.

#include "TweenTestSupport.h"

using namespace engine;

namespace {

// Shares one mover and a completion counter, so a test can stop a move partway and check both the
// value and how often it completed.
class TweenHandle : public engine::test::TweenScene {
protected:
    // A linear 0 -> 10 move over 0.5 s, set up and then played for `frames` frames.
    Tween halfway(int playedFrames = 15) {
        // The callback counts through the fixture, so it stays valid after this function returns
        // the handle.
        Tween t = tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).onComplete([this] { ++completions; });
        frame();
        frames(playedFrames);
        return t;
    }
    float x() const { return mover->transform().localPosition().x; }
    SceneObject* mover = &object("mover");
    int completions = 0;
};

// Has no behaviour of its own; it serves as the component whose lifetime a callback is tied to.
struct Owner : Component {};

}  // namespace

TEST_F(TweenHandle, KillWithoutCompletingKeepsTheValueAndRunsNoCallback) {
    Tween t = halfway();
    const float at = x();
    t.kill();
    EXPECT_FALSE(t.isActive());
    // Twice the tween's full length, so a tween that was still running would have moved the object
    // and completed.
    frames(60);
    EXPECT_EQ(x(), at);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenHandle, KillWithCompletingJumpsToTheEndAndCompletesOnce) {
    Tween t = halfway();
    t.kill(true);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    // Keeps stepping to show that the completion run by the kill is not repeated by a later frame.
    frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandle, PauseHoldsAndPlayResumes) {
    Tween t = halfway();
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    const float at = x();
    frames(40);
    EXPECT_EQ(x(), at);
    t.play();
    // The 40 paused frames do not count: 15 + 14 = 29 frames played, and the next one is the 30th.
    frames(14);
    EXPECT_EQ(completions, 0);
    frame();
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandle, KeptTweenReportsCompletionAndRestarts) {
    Tween t = tweens.localMoveX(mover, 10, 0.5f).setEase(Ease::Linear).setAutoKill(false);
    frame();
    frames(30);
    // With auto-kill off, a finished tween stays active and complete but no longer plays, so its
    // handle can still be queried and restarted.
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    EXPECT_FALSE(t.isPlaying());
    EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.duration(), 0.5f);
    t.restart();
    // The restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(t.isComplete());
    frame();  // the restart frame sets it up again
    frames(15);
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    t.kill();
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenHandle, ElapsedCountsFromTheEndOfTheDelay) {
    Tween t = tweens.localMoveX(mover, 10, 1.0f).setDelay(0.25f);
    frame();
    // 30 frames are 0.5 s, of which the delay takes 0.25 s.
    frames(30);
    EXPECT_NEAR(t.elapsed(), 0.25f, 1e-4f);
    EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenHandle, RelativeAndFromValues) {
    struct Case {
        const char* name;
        void (*configure)(Tween&);
        float startValue;  // after the set-up frame
        float end;
    };
    // The object stands at 3 and the given value is 5. Relative adds 5 to the start: 3 + 5 = 8, or
    // -1 + 5 = 4 when the start is set to -1.
    const Case cases[] = {
        {"to", [](Tween&) {}, 3, 5},
        {"relative", [](Tween& t) { t.setRelative(); }, 3, 8},
        {"from", [](Tween& t) { t.from(-1.0f); }, -1, 5},
        {"relative from", [](Tween& t) { t.from(-1.0f).setRelative(); }, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the object at its end value, and the start is read from the
        // object.
        mover->transform().setLocalPosition({3, 0, 0});
        Tween t = tweens.localMoveX(mover, 5, 0.5f);
        c.configure(t);
        frame();
        EXPECT_EQ(x(), c.startValue);
        frames(30);
        EXPECT_EQ(x(), c.end);
    }
}

TEST_F(TweenHandle, InactiveHandlesAreHarmless) {
    Tween none;
    // The setters still chain on a handle without a tween. The callback fails the test if the
    // completing kill below runs it.
    none.setDelay(1).setLoops(2).setId("x").setEase(Ease::Linear).onComplete([] { FAIL(); });
    none.pause();
    none.play();
    none.restart();
    none.kill(true);
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_EQ(none.elapsed(), 0.0f);

    // 15 + 15 frames finish the tween, and without setAutoKill(false) it is gone afterwards,
    // leaving a handle to something that has ended.
    Tween finished = halfway(15);
    frames(15);
    EXPECT_FALSE(finished.isActive());
    finished.kill(true);  // recycled: no second completion
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandle, CallbackOfADestroyedOwnerDoesNotRun) {
    SceneObject& holder = object("holder");
    Owner& owner = holder.addComponent<Owner>();
    int ownedRuns = 0, freeRuns = 0;
    // The first callback is tied to the owner and the second to nothing, so one tween shows both
    // outcomes.
    tweens.localMoveX(mover, 1, 0.5f).onComplete(&owner, [&] { ++ownedRuns; }).onStepComplete([&] { ++freeRuns; });
    frame();
    // Destroyed objects are flushed at the end of the next frame, long before the tween completes
    // on its 30th.
    holder.destroy();
    frames(40);
    EXPECT_EQ(mover->transform().localPosition().x, 1.0f);  // the tween itself played on
    EXPECT_EQ(ownedRuns, 0);
    EXPECT_EQ(freeRuns, 1);
}
