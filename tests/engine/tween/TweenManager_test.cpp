// The manager: capacity and recycling, ids and targets shared across objects, lost targets.

#include "TweenTestSupport.h"

#include "engine/core/Log.h"
#include "engine/testing/AllocationCounter.h"  // this test program's one counting operator new

using namespace engine;
using engine::test::kFrame;

namespace {

// Drives the tween manager through creation, shared ids, kills and destroyed targets, and checks
// its counts, its log lines and the positions that objects are left at. Tweens and sequences
// occupy slots that are given back when they end, so the in-use counts return to zero while the
// capacity stays. An id or a target selects whole groups: a sequence counts as one entry, and the
// tweens inside it are not counted again. New tweens need one frame to be set up before they move.
class Manager : public engine::test::TweenScene {
protected:
    float xOf(const SceneObject* o) const { return o->transform().localPosition().x; }
};

struct Tinted : Component {
    Color color;
};

// The fly's hover: a sequence with a shared id that starts itself again from its last callback.
struct Hover : Component {
    // Counts starts, the first one included.
    int cycles = 0;
    // Each cycle lasts 0.55 + 0.45 = 1 s. The callback runs when playback reaches the end of the
    // sequence, not while it is being built, so the call to itself does not recurse here.
    void playMoveAnimation() {
        ++cycles;
        TweenManager& t = TweenManager::of(*this);
        t.sequence()
            .append(t.localMoveY(&object(), -0.4f, 0.55f))
            .append(t.localMoveY(&object(), 0.0f, 0.45f))
            .appendCallback(this, [this] { playMoveAnimation(); })
            .setId("MyFlyTween");
    }
};

}  // namespace

TEST_F(Manager, InitReservesAndGrowsByDoublingWhenExceeded) {
    // Drops earlier lines, so that the total of one below covers the two init() calls alone.
    logged.clear();
    tweens.init(300, 20);
    tweens.init(300, 20);  // a second initialisation changes nothing
    EXPECT_EQ(logged.count("TWEEN: ready with room for 300 tweens and 20 sequences"), 1);
    EXPECT_EQ(logged.lines().size(), 1u);
    EXPECT_EQ(tweens.tweenCapacity(), 300u);
    EXPECT_EQ(tweens.sequenceCapacity(), 20u);

    SceneObject& o = object("o");
    // One more than the room reserved: the 301st tween doubles 300 to 600, and the 21st sequence
    // doubles 20 to 40.
    for (int i = 0; i < 301; ++i) tweens.localMoveX(&o, 1, 1);
    for (int i = 0; i < 21; ++i) tweens.sequence();
    EXPECT_TRUE(logged.contains("TWEEN: capacity grown to 600 tweens"));
    EXPECT_TRUE(logged.contains("TWEEN: capacity grown to 40 sequences"));
    EXPECT_EQ(tweens.tweensInUse(), 301u);
    // The moves take 60 frames after their set-up frame; the empty sequences have to end by
    // themselves as well.
    frames(70);
    EXPECT_EQ(tweens.tweensInUse(), 0u);
    EXPECT_EQ(tweens.sequencesInUse(), 0u);
}

TEST_F(Manager, SteadyPlayRecyclesAndAllocatesNothing) {
    tweens.init(300, 20);
    SceneObject& fly = object("fly");
    SceneObject& button = object("button");
    SceneObject& box = object("box");
    Tinted& sprite = box.addComponent<Tinted>();
    fly.addComponent<Hover>().playMoveAnimation();
    // A mixed load that repeats: a press and its release 10 frames later overlap on one scale, a
    // drop goes to -1 and -1.5 in turn, and a fade alternates between 0 and 1.
    auto playFrame = [&](int frame) {
        if (frame % 40 == 0) tweens.blendScale(&button, -0.15f, 0.5f);
        if (frame % 40 == 10) tweens.blendScale(&button, 0.15f, 0.5f);
        if (frame % 60 == 0)
            tweens.sequence().append(tweens.localMoveY(&box, -1.0f - (frame % 120) / 120.0f, 0.5f)).appendCallback(
                &sprite, [&sprite] { sprite.color.r = 0.5f; }).setId("mydroptween");
        if (frame % 90 == 0) tweens.fade(&sprite, &Tinted::color, (frame % 180) ? 1.0f : 0.0f, 1.0f);
        tweens.update(kFrame);
    };
    for (int f = 0; f < 600; ++f) playFrame(f);  // warm-up: ids are learnt, step lists reach their size
    const std::size_t tweenRoom = tweens.tweenCapacity(), sequenceRoom = tweens.sequenceCapacity();

    // Declared outside the block so that the counter's life ends with the loop, before the further
    // updates and the checks.
    long allocations = 0;
    {
        AllocationCounter counter;
        for (int f = 600; f < 6600; ++f) playFrame(f);
        allocations = counter.count();
    }

    // The last release starts at frame 6570 and takes 30 frames plus its set-up, so it is still
    // running when the loop stops at 6600.
    for (int f = 0; f < 40; ++f) tweens.update(kFrame);  // lets the last release end
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(tweens.tweenCapacity(), tweenRoom);
    EXPECT_EQ(tweens.sequenceCapacity(), sequenceRoom);
    EXPECT_LE(tweens.tweensInUse(), 10u);
    // About 6640 frames at 60 or so per cycle give nearly 110 starts; the bound leaves room for
    // set-up frames between cycles.
    EXPECT_GT(fly.getComponent<Hover>()->cycles, 100);
    // Each of the 165 presses is matched by a release, so only rounding errors may remain.
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(Manager, IdsAreSharedByEveryTweenAndSequenceThatCarriesThem) {
    SceneObject& drop1 = object("drop1");
    SceneObject& drop2 = object("drop2");
    SceneObject& flyer = object("flyer");
    SceneObject& plain = object("plain");
    tweens.sequence().append(tweens.localMoveX(&drop1, 1, 1)).setId("mydroptween");
    tweens.sequence().append(tweens.localMoveX(&drop2, 1, 1)).setId("mydroptween");
    tweens.localMoveY(&drop2, 1, 1).setId("mydroptween");
    tweens.localMoveX(&flyer, 1, 1).setId("MyFlyTween");
    tweens.localMoveX(&plain, 1, 1);
    frame();
    frames(10);

    // Two sequences and one loose tween carry the id.
    EXPECT_EQ(tweens.pause("mydroptween"), 3);
    EXPECT_EQ(tweens.pause("unknown id"), 0);
    const float x1 = xOf(&drop1), x2 = xOf(&drop2), y2 = drop2.transform().localPosition().y, xf = xOf(&flyer);
    frames(20);
    EXPECT_EQ(xOf(&drop1), x1);
    EXPECT_EQ(xOf(&drop2), x2);
    EXPECT_EQ(drop2.transform().localPosition().y, y2);
    EXPECT_GT(xOf(&flyer), xf);
    EXPECT_TRUE(tweens.isTweening("mydroptween"));  // paused ones count

    EXPECT_EQ(tweens.play("mydroptween"), 3);
    frame();
    EXPECT_GT(xOf(&drop1), x1);

    // Completing puts the targets at their end values at once, without another frame.
    EXPECT_EQ(tweens.kill("mydroptween", true), 3);
    EXPECT_EQ(xOf(&drop1), 1.0f);
    EXPECT_EQ(drop2.transform().localPosition().y, 1.0f);
    EXPECT_FALSE(tweens.isTweening("mydroptween"));
    EXPECT_TRUE(tweens.isTweening("MyFlyTween"));
    const float stopped = xOf(&flyer);
    EXPECT_EQ(tweens.kill("MyFlyTween"), 1);
    frames(10);
    EXPECT_EQ(xOf(&flyer), stopped);
    // The tween without an id has played 41 of its 60 frames; had a kill completed it, x would be
    // 1.
    EXPECT_LT(xOf(&plain), 1.0f);
}

TEST_F(Manager, KillingAnIdFromItsOwnCallbackReachesOnlyWhatExisted) {
    // Completing the hover runs its callback, which starts a new hover with the same id: that
    // new one is left playing instead of being completed in turn, without end.
    SceneObject& fly = object("fly");
    Hover& hover = fly.addComponent<Hover>();
    hover.playMoveAnimation();
    frame();
    // The result is 1 because the hover started by the callback is not counted; `cycles` is 2 for
    // the first start and that new one.
    EXPECT_EQ(tweens.kill("MyFlyTween", true), 1);
    EXPECT_EQ(hover.cycles, 2);
    EXPECT_TRUE(tweens.isTweening("MyFlyTween"));
}

TEST_F(Manager, KillTweensOfATargetReachesItsTweensAndSequences) {
    SceneObject& target = object("target");
    SceneObject& other = object("other");
    Tinted& sprite = target.addComponent<Tinted>();
    Tween own = tweens.localMoveX(&target, 1, 1);
    Tween faded = tweens.fade(&sprite, &Tinted::color, 0, 1);
    Sequence both = tweens.sequence().append(tweens.localMoveY(&other, 1, 1)).join(tweens.localMoveZ(&target, 1, 1));
    Tween elsewhere = tweens.localMoveX(&other, 1, 1);
    // The two are `own` and the sequence, which is reached through its joined move although its
    // first tween moves `other`. The fade belongs to the component, not to the object, and takes a
    // call of its own.
    EXPECT_EQ(tweens.killTweensOf(&target), 2);
    EXPECT_EQ(tweens.killTweensOf(&sprite), 1);
    EXPECT_FALSE(own.isActive());
    EXPECT_FALSE(faded.isActive());
    EXPECT_FALSE(both.isActive());
    EXPECT_TRUE(elsewhere.isActive());
}

TEST_F(Manager, DestroyedTargetIsDroppedWithoutCallbacks) {
    SceneObject& doomed = object("doomed");
    Tinted& ownPart = doomed.addComponent<Tinted>();
    int calls = 0, setterCalls = 0;
    Tween moving = tweens.localMoveX(&doomed, 1, 1).onComplete(&ownPart, [&] { ++calls; }).onStepComplete([&] { ++calls; });
    // Owned by the component, so it has to end when the object and its parts are destroyed.
    Tween value = tweens.tweenFloat(&ownPart, [] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.0f);
    value.onComplete([&] { ++calls; });
    frame();
    frames(10);
    doomed.destroy();
    frame();  // freed at the end of this frame
    // Read only after the freeing frame, since the setter may still run during it.
    const int settersBefore = setterCalls;
    // More than the 49 or so frames the tweens had left, so a completion would have shown up in
    // `calls`.
    frames(60);
    EXPECT_FALSE(moving.isActive());
    EXPECT_FALSE(value.isActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(setterCalls, settersBefore);
    EXPECT_EQ(tweens.tweensInUse(), 0u);
}

TEST_F(Manager, ReachedFromAComponentOfItsScene) {
    SceneObject& o = object("o");
    Tinted& c = o.addComponent<Tinted>();
    EXPECT_EQ(&TweenManager::of(c), &tweens);

    Scene bare;
    // A scene without a manager still yields a usable reference, to a different manager.
    TweenManager& fallback = TweenManager::of(bare);
    EXPECT_NE(&fallback, &tweens);
    (void)TweenManager::of(bare);
    // Two lookups were made, and the second must not repeat the message.
    EXPECT_LE(logged.count("TWEEN: no TweenManager is registered in this scene; its tweens will not play"), 1);
}
