// Sequences: the order of steps and callbacks, timing, loops, kills and lost targets.

#include "TweenTestSupport.h"

#include "engine/core/Log.h"

#include <functional>

using namespace engine;
using engine::test::kFrame;

namespace {

// Linear easing makes a position proportional to elapsed time, so expected values can be read off
// the frame count at 60 frames per second. The members are public because the captureless lambdas
// in the timeline table reach them through a reference.
class Sequences : public engine::test::TweenScene {
public:
    float xOf(const SceneObject* o) const { return o->transform().localPosition().x; }
    Tween linearX(SceneObject* o, float x, float seconds) {
        return tweens.localMoveX(o, x, seconds).setEase(Ease::Linear);
    }
    void hit() { hitFrame = frameCount(); }
    // These initialisers run after the base class is constructed, so its object() can already be
    // used.
    SceneObject* a = &object("a");
    SceneObject* b = &object("b");
    long hitFrame = 0;
};

}  // namespace

TEST_F(Sequences, CheckMarkRunsItsCallbackAt085Seconds) {
    SceneObject& mark = object("checkMark");
    float createdAt = 0, calledAt = 0;
    // Created inside a frame, so createdAt is the scene time at which the sequence is made.
    inNextFrame([&] {  // CaseCompleted, from a level's per-frame step
        createdAt = scene.time().time;
        tweens.sequence()
            .append(tweens.scale(&mark, 2.2f, 0.4f))
            .append(tweens.scale(&mark, 1.8f, 0.15f))
            .appendCallback([&] { calledAt = scene.time().time; })
            .setDelay(0.3f);
    });
    frames(18);  // 0.3 s: the delay has just run out
    EXPECT_TRUE(approx(mark.transform().localScale(), Vec3::one(), 1e-5f));
    frames(24);  // 0.7 s: the first step has ended, the second just begins
    EXPECT_TRUE(approx(mark.transform().localScale(), Vec3(2.2f, 2.2f, 2.2f), 1e-5f));
    // 18 + 24 + 8 = 50 frames are 0.833 s, just short of the callback. The next frame, number 51,
    // reaches 0.3 + 0.4 + 0.15 = 0.85 s.
    frames(8);
    EXPECT_EQ(calledAt, 0.0f);
    frame();
    EXPECT_NEAR(calledAt - createdAt, 0.85f, 1e-4f);
    EXPECT_EQ(mark.transform().localScale(), Vec3(1.8f, 1.8f, 1.8f));
}

TEST_F(Sequences, ACallbackRunsAfterTheStepBeforeItAndBeforeTheStepAfterIt) {
    float aSeen = -1, bSeen = -1;
    tweens.sequence()
        .append(linearX(a, 1, 0.04f).onComplete([&] { journal.push_back("a done"); }))
        .appendCallback([&] {
            journal.push_back("callback");
            aSeen = xOf(a);
            bSeen = xOf(b);
        })
        .append(linearX(b, 1, 0.04f).onUpdate([&] { journal.push_back("b moves"); }));
    frame();
    // Step a uses 0.04 s of the 0.06 s; the remaining 0.02 s carry over into b, which gets halfway
    // through its own 0.04 s. The callback still sees b at 0, because b is not moved until the
    // callback has run.
    frame(0.06f);  // one long frame crosses the end of a, the callback and the start of b
    EXPECT_EQ(journal, (std::vector<std::string>{"a done", "callback", "b moves"}));
    EXPECT_EQ(aSeen, 1.0f);
    EXPECT_EQ(bSeen, 0.0f);
    EXPECT_NEAR(xOf(b), 0.5f, 1e-4f);
}

TEST_F(Sequences, JoinedStepsRunTogether) {
    // join starts its step together with the one appended before, so the duration is 1 s and not 2
    // s.
    Sequence s = tweens.sequence().append(linearX(a, 1, 1.0f)).join(linearX(b, 2, 1.0f));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    frame();
    frames(30);
    EXPECT_NEAR(xOf(a), 0.5f, 1e-3f);
    EXPECT_NEAR(xOf(b), 1.0f, 1e-3f);
}

TEST_F(Sequences, TimelinePlacesStepsWhereTheyWereAdded) {
    // build receives the fixture as well, since the steps need its objects and its hit method.
    struct Case {
        const char* name;
        std::function<void(Sequence&, Sequences&)> build;  // ends with the callback under test
        float duration;
        float callbackAt;
    };
    // Where steps overlap, the latest end sets the duration: the insert case lasts 1.0 + 0.5 = 1.5
    // s although its callback is due at 0.25 s. In the last case the delay counts once and the
    // loops multiply the step: 0.2 + 2 * 0.3 = 0.8 s.
    const Case cases[] = {
        {"interval then callback",
         [](Sequence& s, Sequences& f) { s.append(f.linearX(f.a, 1, 0.5f)).appendInterval(0.25f).appendCallback([&f] { f.hit(); }); },
         0.75f, 0.75f},
        {"prepended interval moves everything", [](Sequence& s, Sequences& f) { s.appendCallback([&f] { f.hit(); }).prependInterval(0.5f); },
         0.5f, 0.5f},
        {"insert at a time",
         [](Sequence& s, Sequences& f) { s.insert(1.0f, f.linearX(f.a, 1, 0.5f)).insertCallback(0.25f, [&f] { f.hit(); }); },
         1.5f, 0.25f},
        {"join does not lengthen",
         [](Sequence& s, Sequences& f) { s.append(f.linearX(f.a, 1, 0.5f)).join(f.linearX(f.b, 1, 0.2f)).appendCallback([&f] { f.hit(); }); },
         0.5f, 0.5f},
        {"a step's own delay and loops count",
         [](Sequence& s, Sequences& f) { s.append(f.linearX(f.a, 1, 0.3f).setDelay(0.2f).setLoops(2)).appendCallback([&f] { f.hit(); }); },
         0.8f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hitFrame = 0;
        Sequence s = tweens.sequence();
        c.build(s, *this);
        EXPECT_FLOAT_EQ(s.duration(), c.duration);
        // The first frame starts the sequence without advancing it, so times count from the frame
        // number taken next.
        frame();
        const long setUp = frameCount();
        // 120 frames are 2 s, enough for the longest case of 1.5 s to finish before the next one
        // reuses the objects.
        frames(120);
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number is not
        // cut down: 0.8 s is frame 48.
        EXPECT_EQ(hitFrame - setUp, static_cast<long>(c.callbackAt * 60 + 0.5f));
    }
}

TEST_F(Sequences, EndlessRestartLoopsStartEachRepetitionFromTheFirstStep) {
    // The play button's pulse: to 1.1 over 0.8 s, back to 1 over 0.8 s, without end.
    int repetitions = 0;
    // A loop count of -1 repeats without end. The step callback runs once per whole repetition,
    // not once per appended tween, so three cycles give 3.
    Sequence pulse = tweens.sequence()
                         .append(tweens.scale(a, 1.1f, 0.8f))
                         .append(tweens.scale(a, 1.0f, 0.8f))
                         .setLoops(-1)
                         .onStepComplete([&] { ++repetitions; });
    frame();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // 48 frames are 0.8 s, the length of one step.
        frames(48);
        EXPECT_NEAR(a->transform().localScale().x, 1.1f, 1e-4f);
        frames(48);
        EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-4f);
    }
    EXPECT_EQ(repetitions, 3);
    EXPECT_TRUE(pulse.isPlaying());
}

TEST_F(Sequences, YoyoPlaysBackWithoutRunningCallbacksAgain) {
    int calls = 0;
    tweens.sequence()
        .append(linearX(a, 1, 0.5f))
        .appendCallback([&] { ++calls; })
        .append(linearX(a, 3, 0.5f))
        .setLoops(2, LoopType::Yoyo);
    frame();
    // 60 frames play forward and 15 play back. The second step runs from 3 to 1 in reverse and is
    // at 2 halfway.
    frames(75);  // 0.25 s into playing back: the second step at its middle
    EXPECT_NEAR(xOf(a), 2.0f, 1e-3f);
    // This makes 120 frames, both passes complete. The callback was passed twice but ran only on
    // the way forward.
    frames(45);
    EXPECT_EQ(xOf(a), 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sequences, KillWithoutCompletingStopsWhereItIs) {
    int calls = 0;
    Sequence s = tweens.sequence().append(linearX(a, 1, 0.5f)).appendCallback([&] { ++calls; }).append(linearX(b, 1, 0.5f));
    frame();
    // 15 frames are 0.25 s, half of the first step, so a must stay at 0.5 after the kill.
    frames(15);
    s.kill();
    frames(60);
    EXPECT_NEAR(xOf(a), 0.5f, 1e-3f);
    EXPECT_EQ(xOf(b), 0.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.isActive());
}

TEST_F(Sequences, KillCompletingRunsTheRestInOrder) {
    Sequence s = tweens.sequence()
                     .append(linearX(a, 1, 0.5f))
                     .appendCallback([&] { journal.push_back("first"); })
                     .append(linearX(b, 2, 0.5f))
                     .appendCallback([&] { journal.push_back("second"); })
                     .setLoops(-1)
                     .onComplete([&] { journal.push_back("complete"); });
    frame();
    frames(10);
    // Completing an endless sequence finishes the current repetition only and then stops. It
    // happens within the call: the journal is checked without another frame, and both objects are
    // already at their end values.
    s.kill(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "complete"}));
    EXPECT_EQ(xOf(a), 1.0f);
    EXPECT_EQ(xOf(b), 2.0f);
}

TEST_F(Sequences, KillFromItsOwnCallback) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // The previous pass moved the objects, so both go back to the origin before the next one.
        a->transform().setLocalPosition({});
        b->transform().setLocalPosition({});
        journal.clear();
        // Declared before it is assigned because the callback captures it by reference; by the
        // time the callback runs, s refers to the finished sequence.
        Sequence s;
        s = tweens.sequence()
                .append(linearX(a, 1, 0.5f))
                .appendCallback([&s, complete] { s.kill(complete); })
                .append(linearX(b, 1, 0.5f))
                .appendCallback([this] { journal.push_back("last"); });
        frame();
        // 90 frames are 1.5 s, longer than the full second, so anything that survived the kill
        // would show. A plain kill leaves b unmoved and the last callback unrun, while a
        // completing one brings b to 1 and runs it once.
        frames(90);
        EXPECT_FALSE(s.isActive());
        EXPECT_EQ(xOf(b), complete ? 1.0f : 0.0f);
        EXPECT_EQ(journal.size(), complete ? 1u : 0u);
    }
}

TEST_F(Sequences, DestroyedTargetDropsTheSequence) {
    SceneObject& mark = object("checkMark");
    int calls = 0;
    Sequence s = tweens.sequence().append(tweens.scale(&mark, 2, 0.5f)).join(linearX(a, 1, 0.5f)).appendCallback([&] { ++calls; });
    frame();
    frames(10);
    mark.destroy();
    // Long enough for the sequence to have finished had it gone on. Losing one target drops all of
    // it: a still exists but stops short of 1, and the callback never runs.
    frames(60);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(xOf(a), 1.0f);
    // The joined tween on the living object has to be released too, or its slot would stay in use.
    EXPECT_EQ(tweens.tweensInUse(), 0u);
    EXPECT_EQ(tweens.sequencesInUse(), 0u);
}

TEST_F(Sequences, ATweenThatAlreadyPlaysStaysOnItsOwn) {
    Tween running = linearX(a, 1, 0.5f);
    frame();
    // A tween that has started is refused: the attempt is logged, the sequence stays empty with
    // duration 0, and the tween reaches its end after its own 30 frames.
    Sequence s = tweens.sequence().append(running);
    EXPECT_TRUE(logged.contains("TWEEN: only a tween that has not started"));
    EXPECT_FLOAT_EQ(s.duration(), 0.0f);
    frames(30);
    EXPECT_EQ(xOf(a), 1.0f);
}
