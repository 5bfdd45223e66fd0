/*
 * Covers how an object's local position, turn and scale combine with its parents' into a world
 * placement, and how changing the parent converts between the two. Each test builds its own scenes
 * and mostly compares with a tolerance, because the values pass through float rotation. The last
 * test watches placementStamp, the number that tells a cache its copy is out of date.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Transform, WorldPlacementComposesThroughParents) {
    Scene scene;
    SceneObject& parent = scene.createObject("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = parent.createChild("c");
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, then turn, then shift: (1, 0) becomes (2, 0), then (0, 2), and with the parent's 10
    // on x (10, 2).
    EXPECT_TRUE(approx(child.transform().position(), {10, 2, 0}));
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3);
    child.transform().setPosition({10, 4, 0});
    // The same steps undone: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), and halved (2,
    // 0).
    EXPECT_TRUE(approx(child.transform().localPosition(), {2, 0, 0}));
}

TEST(Transform, SetParentKeepsWorldOrLocalPlacement) {
    Scene scene;
    SceneObject& a = scene.createObject("a");
    a.transform().setLocalPosition({5, 5, 0});
    a.transform().setLocalScale({2, 2, 2});
    SceneObject& o = scene.createObject("o");
    o.transform().setLocalPosition({1, 1, 0});

    o.transform().setParent(&a.transform(), /*keepWorld=*/true);
    EXPECT_EQ(o.parent(), &a);
    EXPECT_TRUE(approx(o.transform().position(), {1, 1, 0}));
    // Keeping a world size of 1 under a parent scaled by 2 needs a local scale of 0.5.
    EXPECT_TRUE(approx(o.transform().lossyScale(), {1, 1, 1}));

    o.transform().setParent(nullptr, true);
    SceneObject& b = scene.createObject("b");
    b.transform().setLocalPosition({5, 5, 0});
    o.transform().setParent(&b.transform(), /*keepWorld=*/false);
    // o came out of a at world (1, 1), which became its local position; kept under b, it gives 1 +
    // 5 = 6 on each axis.
    EXPECT_TRUE(approx(o.transform().position(), {6, 6, 0}));
    EXPECT_EQ(scene.roots().size(), 2u);
}

TEST(Transform, SetParentRefusesCycles) {
    Scene scene;
    SceneObject& a = scene.createObject("a");
    SceneObject& b = a.createChild("b");
    // b is a's own child, so accepting this would close a loop without a root, and a climb through
    // the parents would never end.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, RotateComposesTurnsAndEulerStaysInRange) {
    struct Case {
        std::vector<float> turns;
        float expectedZ;
    };
    for (const Case& c : std::vector<Case>{{{90, 90, 90}, 270}, {{-10}, 350}, {{350, 20}, 10}, {{720}, 0}}) {
        Scene scene;
        SceneObject& o = scene.createObject("o");
        for (float t : c.turns) o.transform().rotate({0, 0, t});
        float z = o.transform().eulerAngles().z;
        EXPECT_GE(z, 0);
        EXPECT_LT(z, 360);
        // Folds the difference so that 359.995 against an expected 0 counts as -0.005, not as a
        // miss of nearly 360.
        EXPECT_NEAR(std::fmod(z - c.expectedZ + 360.0f, 360.0f) > 180 ? std::fmod(z - c.expectedZ + 360.0f, 360.0f) - 360
                                                                       : std::fmod(z - c.expectedZ + 360.0f, 360.0f),
                    0, 1e-2);
    }
}

TEST(Transform, QuaternionSignFollowsThePathOfTurns) {
    // Two full half-turns bring the rotation back, but the stored quaternion is negated, as a real
    // engine's is; code comparing raw components must see that.
    Scene scene;
    SceneObject& o = scene.createObject("o");
    o.transform().rotate({0, 0, 180});
    o.transform().rotate({0, 0, 180});
    Quat q = o.transform().localRotation();
    // A turn by angle t about z has w = cos(t / 2): 360 degrees gives cos 180 = -1, while no turn
    // at all gives 1.
    EXPECT_NEAR(q.w, -1, 1e-5);
    EXPECT_NEAR(o.transform().eulerAngles().z, 0, 1e-3);
}

// Caches of world placement trust placementStamp: it must move with every change that can move the
// object in the world, its parents' included, and stay put when only read.
TEST(Transform, PlacementStampMovesWithEveryChangeOfItselfOrItsParents) {
    struct Case {
        const char* what;
        void (*change)(Transform& self, Transform& parent, Transform& other);
    };
    const Case cases[] = {
        {"local position", [](Transform& t, Transform&, Transform&) { t.setLocalPosition({1, 0, 0}); }},
        {"local rotation", [](Transform& t, Transform&, Transform&) { t.setLocalRotation(Quat::euler({0, 0, 30})); }},
        {"local scale", [](Transform& t, Transform&, Transform&) { t.setLocalScale({2, 2, 2}); }},
        {"local euler angles", [](Transform& t, Transform&, Transform&) { t.setLocalEulerAngles({0, 0, 10}); }},
        {"world position", [](Transform& t, Transform&, Transform&) { t.setPosition({3, 0, 0}); }},
        {"world rotation", [](Transform& t, Transform&, Transform&) { t.setRotation(Quat::euler({0, 0, 45})); }},
        {"turned", [](Transform& t, Transform&, Transform&) { t.rotate({0, 0, 5}); }},
        {"parent moved", [](Transform&, Transform& p, Transform&) { p.setLocalPosition({0, 4, 0}); }},
        {"parent scaled", [](Transform&, Transform& p, Transform&) { p.setLocalScale({3, 3, 3}); }},
        {"new parent, local values kept", [](Transform& t, Transform&, Transform& o) { t.setParent(&o, false); }},
        {"new parent, world kept", [](Transform& t, Transform&, Transform& o) { t.setParent(&o, true); }},
    };
    for (const Case& c : cases) {
        Scene scene;
        SceneObject& other = scene.createObject("other");
        SceneObject& parent = scene.createObject("parent");
        SceneObject& self = parent.createChild("self");
        Transform& t = self.transform();
        uint64_t before = t.placementStamp();
        (void)t.position();
        (void)t.rotation();
        other.transform().setLocalPosition({9, 9, 0});  // another branch
        EXPECT_EQ(t.placementStamp(), before) << c.what << ": nothing of this branch changed yet";
        // With the world kept, the new parent leaves the object where it was, yet the stamp must
        // move too: a new stamp says look again, not that the placement differs.
        c.change(t, parent.transform(), other.transform());
        EXPECT_NE(t.placementStamp(), before) << c.what;
    }
}
