// What tweens write: positions, jumps, scales, rotations, and values behind getters and setters.

#include "TweenTestSupport.h"

#include <algorithm>

using namespace engine;

namespace {

// Plays tweens on a child scene object and on component fields, stepping the scene at 60 frames a
// second and comparing what was written with values worked out by hand. The child sits under a
// parent at x = 10, so a local x of 2 reads as 12 in the world and a mix-up of the two spaces
// shows. Tweens are created first and stepped afterwards: the first frame only sets a new tween
// up, and its time runs from the next one.
class TweenChannels : public engine::test::TweenScene {
protected:
    // Sets up the tweens created so far and plays them for `seconds`.
    void play(float seconds) {
        // Tweens that are already running advance in this set-up frame too, so a second play()
        // moves them one frame further than `seconds`.
        frame();
        // Adding 0.5 rounds to the nearest frame; a product such as 0.4 * 60 that came out just
        // below 24 would otherwise be cut to 23 and leave the tween short of its end.
        frames(static_cast<int>(seconds * 60 + 0.5f));
    }
    Transform& tr() const { return child->transform(); }
    // A child under a moved parent, so that world and local values differ.
    SceneObject* parent = &object("parent", {10, 0, 0});
    // Uses `parent`, which must stay declared above it: members are initialised in the order of
    // their declaration.
    SceneObject* child = &scene.createObject("child", parent);
};

// Like a sprite renderer: the colour is a field of the base class.
struct Drawn : Component {
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
};
// `&Tinted::color` has the type `Color Drawn::*`, because the field is declared in the base, so
// the tween functions have to accept a member pointer of a base class together with a target of
// the derived one.
struct Tinted : Drawn {
    float level = 0;
};

}  // namespace

TEST_F(TweenChannels, MovesEndExactlyInWorldOrLocalSpace) {
    struct Case {
        const char* name;
        Tween (*start)(TweenManager&, SceneObject*);
        Vec3 world;
    };
    // The start is local (1, 1, 0), which is (11, 1, 0) in the world; a move along one axis must
    // leave the other two coordinates at those values.
    const Case cases[] = {
        {"move", [](TweenManager& t, SceneObject* o) { return t.move(o, {12, 3, 1}, 0.5f); }, {12, 3, 1}},
        {"moveX", [](TweenManager& t, SceneObject* o) { return t.moveX(o, 12, 0.5f); }, {12, 1, 0}},
        {"moveY", [](TweenManager& t, SceneObject* o) { return t.moveY(o, 3, 0.5f); }, {11, 3, 0}},
        {"moveZ", [](TweenManager& t, SceneObject* o) { return t.moveZ(o, 2, 0.5f); }, {11, 1, 2}},
        {"localMove", [](TweenManager& t, SceneObject* o) { return t.localMove(o, {2, 3, 1}, 0.5f); }, {12, 3, 1}},
        {"localMoveX", [](TweenManager& t, SceneObject* o) { return t.localMoveX(o, 2, 0.5f); }, {12, 1, 0}},
        {"localMoveY", [](TweenManager& t, SceneObject* o) { return t.localMoveY(o, 3, 0.5f); }, {11, 3, 0}},
        {"localMoveZ", [](TweenManager& t, SceneObject* o) { return t.localMoveZ(o, 2, 0.5f); }, {11, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tr().setLocalPosition({1, 1, 0});
        c.start(tweens, child);
        play(0.25f);
        EXPECT_FALSE(approx(tr().position(), c.world, 1e-3f));  // on its way
        // With the 15 frames played before, these make up the 30 frames of 0.5 s.
        frames(15);
        EXPECT_TRUE(approx(tr().position(), c.world, 1e-5f)) << tr().position().x << " " << tr().position().y;
    }
}

TEST_F(TweenChannels, JumpPeaksAtItsPowerAndLandsOnTheTarget) {
    struct Case {
        int jumps;
        float power;
    };
    for (Case c : {Case{1, 1.0f}, Case{3, 0.5f}}) {
        SCOPED_TRACE(c.jumps);
        child->transform().setPosition({10, 0, 0});
        tweens.jump(child, {14, 0, 0}, c.power, c.jumps, 1.2f).setEase(Ease::Linear);
        frame();
        float highest = 0;
        int landings = 0;
        bool rising = true;
        float last = 0;
        for (int i = 0; i < 72; ++i) {
            frame();
            float y = tr().position().y;
            highest = std::max(highest, y);
            if (rising && y < last) rising = false;
            // Only a rise after a fall counts. The last touchdown has no rise behind it, so three
            // jumps give two landings.
            if (!rising && y > last) {
                rising = true;
                ++landings;  // touched down between two hops
            }
            last = y;
        }
        EXPECT_NEAR(highest, c.power, 0.02f);
        EXPECT_EQ(landings, c.jumps - 1);
        EXPECT_EQ(tr().position(), Vec3(14, 0, 0));
    }
}

TEST_F(TweenChannels, ScaleToAUniformValueSetsAllThreeAxes) {
    tweens.scale(child, 2.2f, 0.4f);
    play(0.4f);
    EXPECT_EQ(tr().localScale(), Vec3(2.2f, 2.2f, 2.2f));
    tweens.scale(child, Vec3(0.3f, 0.3f, 1), 1.0f);
    play(1.0f);
    EXPECT_EQ(tr().localScale(), Vec3(0.3f, 0.3f, 1));
}

TEST_F(TweenChannels, OverlappingBlendScalesAddUp) {
    // A press shrinks by 0.15 over 0.5 s; the release comes 0.2 s later and grows by 0.15.
    tweens.blendScale(child, -0.15f, 0.5f).setEase(Ease::Linear);
    play(0.2f);
    EXPECT_NEAR(tr().localScale().x, 1 - 0.06f, 1e-4f);
    tweens.blendScale(child, 0.15f, 0.5f).setEase(Ease::Linear);
    play(0.2f);  // press at 0.4 + 1/60 s, release at 0.2 s
    // The press has run one frame longer because of the second set-up frame: 0.15 * 0.4167 / 0.5 =
    // 0.125. The release has added 0.06, so the scale is 0.935.
    const float press = 0.15f * (0.4f + 1 / 60.0f) / 0.5f, release = 0.15f * 0.2f / 0.5f;
    EXPECT_NEAR(tr().localScale().y, 1 - press + release, 1e-4f);
    // The press needs 5 more frames and the release 18, so both have ended and their sum is zero.
    frames(30);
    EXPECT_NEAR(tr().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(tr().localScale().z, 1.0f, 1e-5f);
    EXPECT_EQ(tweens.tweensInUse(), 0u);
}

TEST_F(TweenChannels, RotationTakesTheShortestWayOrTheFullTurn) {
    struct Case {
        const char* name;
        float startZ, targetZ;
        RotateMode mode;
        // For example 0 to 270 the short way is -90, a quarter of it -22.5, read as 337.5; 350 to
        // 10 in full mode is -340, and 350 - 85 = 265.
        float quarterZ;  // angle a quarter of the way (linear), in [0, 360)
        float endZ;
    };
    const Case cases[] = {
        {"350 to 10 turns 20 degrees", 350, 10, RotateMode::Shortest, 355, 10},
        {"10 to 350 turns back", 10, 350, RotateMode::Shortest, 5, 350},
        {"0 to 270 the short way is -90", 0, 270, RotateMode::Shortest, 337.5f, 270},
        {"a full turn", 0, 360, RotateMode::Full, 90, 0},
        {"two full turns", 0, 720, RotateMode::Full, 180, 0},
        {"full mode takes the long way", 350, 10, RotateMode::Full, 265, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tr().setLocalEulerAngles({0, 0, c.startZ});
        tweens.localRotate(child, {0, 0, c.targetZ}, 1.0f, c.mode).setEase(Ease::Linear);
        play(0.25f);
        EXPECT_NEAR(tr().localEulerAngles().z, c.quarterZ, 0.01f);
        frames(45);
        // A full turn may end a hair below 360 and read as 359.999 instead of 0. The shift of
        // 0.005 carries it past the wrap and stays within the tolerance.
        EXPECT_NEAR(normalizeAngle(tr().localEulerAngles().z + 0.005f), c.endZ, 0.01f);
    }
}

TEST_F(TweenChannels, WorldRotationUnderARotatedParent) {
    parent->transform().setLocalEulerAngles({0, 0, 30});
    tweens.rotate(child, {0, 0, 90}, 0.5f);
    play(0.5f);
    EXPECT_NEAR(tr().eulerAngles().z, 90, 1e-3f);
    // The parent contributes 30 of the 90 degrees, which leaves 60 for the child.
    EXPECT_NEAR(tr().localEulerAngles().z, 60, 1e-3f);
}

TEST_F(TweenChannels, FadeChangesOnlyTheAlpha) {
    Tinted& sprite = child->addComponent<Tinted>();
    tweens.fade(&sprite, &Tinted::color, 0.0f, 1.0f).setEase(Ease::Linear);
    play(0.5f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    // The fade has to take the other channels from the field at each write; a whole colour
    // remembered from the start would bring the old red back.
    sprite.color.r = 0.9f;  // someone else recolours the sprite meanwhile
    frames(30);
    EXPECT_EQ(sprite.color, Color(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenChannels, ColourFloatAndVectorThroughGettersAndSetters) {
    Tinted& sprite = child->addComponent<Tinted>();
    Vec3 point{1, 2, 3};
    tweens.tweenColor(&sprite, &Tinted::color, Color(1, 0, 0, 0.5f), 0.5f);
    tweens.tweenFloat(&sprite, &Tinted::level, 7.0f, 0.5f).from(3.0f);
    // Without an owner the tween still writes through its setter; `point` is captured by reference
    // and has to outlive it.
    tweens.tweenVec3(nullptr, [&point] { return point; }, [&point](Vec3 v) { point = v; }, Vec3(0, 0, 9), 0.5f);
    frame();
    // The set-up frame already shows the from() value in place of the field's own 0.
    EXPECT_EQ(sprite.level, 3.0f);
    frames(30);
    EXPECT_EQ(sprite.color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(sprite.level, 7.0f);
    EXPECT_EQ(point, Vec3(0, 0, 9));
}

TEST_F(TweenChannels, AMissingTargetOnlyKeepsTime) {
    int completions = 0;
    // With nothing to write to, the tween still runs its 0.5 s and then reports completion.
    tweens.scale(Ref<SceneObject>(), 2.0f, 0.5f).onComplete([&] { ++completions; });
    tweens.fade(static_cast<Tinted*>(nullptr), &Tinted::color, 0.0f, 0.5f).onComplete([&] { ++completions; });
    play(0.5f);
    EXPECT_EQ(completions, 2);
}
