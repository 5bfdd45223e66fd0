/*
 * Checks colliders on placed scene objects directly, without a physics world or a step: their
 * world bounds, exact overlaps and point tests. Each test builds its own scene, so placements,
 * parents and scales combine as they would in a level. The expected values are worked out by hand,
 * mostly for poses where the bounds and the exact shape give different answers.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::test;

namespace {

// The tolerance absorbs float rounding from the rotations, where a quarter turn need not give
// exact zeros.
void expectRect(const Rect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-4f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-4f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-4f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-4f) << what;
}

// The distance from the centre to a corner of a 2 by 2 box, hence its reach when turned by 45
// degrees.
const float kRoot2 = std::sqrt(2.0f);

}  // namespace

TEST(Collider, WorldBoundsFollowRotationScaleAndParents) {
    Scene scene;
    SceneObject& turned = placed(scene, "turned", {{0, 0, 0}, 45});
    expectRect(addBox(turned, {2, 2}).bounds(), {-kRoot2, -kRoot2}, {kRoot2, kRoot2}, "box turned 45 degrees");

    // The parent's scale applies after the child's own quarter turn.
    SceneObject& parent = placed(scene, "parent", {{10, 0, 0}, 0, {2, 1, 1}});
    SceneObject& child = placed(scene, "child", {{}, 90}, &parent);
    // The box covers x 0 to 1 and y -0.25 to 0.25 locally. The quarter turn makes that x -0.25 to
    // 0.25 and y 0 to 1, the parent doubles x, and its position adds 10.
    expectRect(addBox(child, {1, 0.5f}, false, {0.5f, 0}).bounds(), {9.5f, 0}, {10.5f, 1},
               "offset box under a scaled parent");

    SceneObject& stretched = placed(scene, "stretched", {{1, 1, 0}, 0, {1, 3, 1}});
    // The radius becomes 0.5 * 3 = 1.5 in both directions, so the bounds are 1 - 1.5 to 1 + 1.5.
    expectRect(addCircle(stretched, 0.5f).bounds(), {-0.5f, -0.5f}, {2.5f, 2.5f}, "circle takes the larger scale");

    SceneObject& mirrored = placed(scene, "mirrored", {{0, 5, 0}, 0, {-1, 1, 1}});
    // Mirroring turns x 0 to 2 into -2 to 0 and reverses the winding; min must still be the
    // smaller corner.
    expectRect(addPolygon(mirrored, {{0, 0}, {2, 0}, {0, 1}}).bounds(), {-2, 5}, {0, 6}, "mirrored polygon");

    // Bounds are there for disabled colliders too (a zone's rectangle is read from them).
    BoxCollider2D& off = addBox(placed(scene, "off", {{3, 3, 0}}), {2, 4});
    off.setEnabled(false);
    expectRect(off.bounds(), {2, 1}, {4, 5}, "disabled box");
}

TEST(Collider, ExactOverlapOfRotatedAndScaledShapes) {
    struct Case {
        const char* what;
        Placement aParent;  // A sits under a parent so that parent and child placements combine
        Placement a;
        bool aCircle;       // else a unit box
        Placement b;        // B: a box of size bSize, no parent
        Vec2 bSize;
        bool overlap;
    };
    // The first diamond is |x| + |y| <= 1.41; the square's nearest corner (1.1, 1.1) lies within
    // its bounds but sums to 2.2. The rhombus is |x| / 2 + |y| <= 0.71: the nearest corner (0.9,
    // 0.2) gives 0.65 and is inside, (0.9, 0.4) gives 0.85 and misses. The scaled circle has
    // radius 1.5, and the corner (1.1, 1.1) is 1.56 away.
    const Case cases[] = {
        {"diamond vs square inside its bounds only", {}, {{}, 45, {2, 2, 1}}, false, {{1.6f, 1.6f, 0}}, {1, 1}, false},
        {"diamond vs square reaching in", {}, {{}, 45, {2, 2, 1}}, false, {{1.0f, 0.5f, 0}}, {1, 1}, true},
        {"stretched box reaches", {}, {{}, 0, {4, 1, 1}}, false, {{2.4f, 0, 0}}, {1, 1}, true},
        {"stretched box falls short", {}, {{}, 0, {4, 1, 1}}, false, {{2.6f, 0, 0}}, {1, 1}, false},
        {"turned parent makes the stretch vertical", {{}, 90}, {{}, 0, {4, 1, 1}}, false, {{0, 2.4f, 0}}, {1, 1}, true},
        {"turned parent: nothing left and right", {{}, 90}, {{}, 0, {4, 1, 1}}, false, {{2.4f, 0, 0}}, {1, 1}, false},
        // A quarter-turned square under a non-uniform parent scale is a rhombus, not a turned rectangle.
        {"sheared rhombus contains", {{}, 0, {2, 1, 1}}, {{}, 45}, false, {{1.0f, 0.3f, 0}}, {0.2f, 0.2f}, true},
        {"sheared rhombus misses", {{}, 0, {2, 1, 1}}, {{}, 45}, false, {{1.0f, 0.5f, 0}}, {0.2f, 0.2f}, false},
        {"mirrored box still overlaps", {}, {{}, 0, {-2, 1, 1}}, false, {{0.9f, 0, 0}}, {0.2f, 0.2f}, true},
        {"circle near a turned box's corner", {}, {{1, 1, 0}, 0, {1, 1, 1}}, true, {{}, 45, {1, 1, 1}}, {kRoot2, kRoot2}, false},
        {"circle near a turned box's side", {}, {{0.9f, 0, 0}, 0, {1, 1, 1}}, true, {{}, 45, {1, 1, 1}}, {kRoot2, kRoot2}, true},
        {"scaled circle reaches", {}, {{}, 0, {3, 3, 1}}, true, {{1.9f, 0, 0}}, {1, 1}, true},
        {"scaled circle falls short", {}, {{}, 0, {3, 3, 1}}, true, {{1.6f, 1.6f, 0}}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        Scene scene;
        SceneObject& parent = placed(scene, "parent", c.aParent);
        SceneObject& a = placed(scene, "a", c.a, &parent);
        // The cast gives both branches the common base type that the conditional needs.
        Collider2D& ca = c.aCircle ? static_cast<Collider2D&>(addCircle(a, 0.5f)) : addBox(a, {1, 1});
        Collider2D& cb = addBox(placed(scene, "b", c.b), c.bSize);
        EXPECT_EQ(ca.overlaps(cb), c.overlap) << c.what;
        // Overlap must not depend on which collider is asked, also when the two are of different
        // kinds.
        EXPECT_EQ(cb.overlaps(ca), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Collider, CircleAgainstConcavePolygon) {
    Scene scene;
    // An L of size 2 moved by the offset: its notch is [1,2]x[1,2] before the offset.
    PolygonCollider2D& l = addPolygon(placed(scene, "l", {{5, 0, 0}}), {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Set after the collider was made. With the object at x = 5 the notch now lies at x 5 to 6 and
    // y 0 to 1, and the circle at (5.6, 0.6) with radius 0.3 fits inside without touching.
    l.offset = {-1, -1};
    CircleCollider2D& inNotch = addCircle(placed(scene, "notch", {{5.6f, 0.6f, 0}}), 0.3f);
    CircleCollider2D& onArm = addCircle(placed(scene, "arm", {{5.6f, -0.2f, 0}}), 0.3f);
    EXPECT_FALSE(l.overlaps(inNotch));
    EXPECT_TRUE(l.overlaps(onArm));
    EXPECT_FALSE(l.overlapPoint({5.5f, 0.5f}));
    EXPECT_TRUE(l.overlapPoint({4.5f, 0.5f}));
}

TEST(Collider, CrossedPolygonLogsOnceAndCollidesWithNothing) {
    LogCapture log;
    Scene scene;
    // The edges from (0,0) to (2,2) and from (2,0) to (0,2) cross at (1,1), so the outline is not
    // a simple polygon.
    PolygonCollider2D& bowTie = addPolygon(placed(scene, "bowTie", {}), {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    BoxCollider2D& box = addBox(placed(scene, "box", {{1, 1, 0}}), {4, 4});
    // The box covers -1 to 3 both ways and so the whole outline; a false result cannot come from
    // distance.
    EXPECT_FALSE(bowTie.overlaps(box));
    EXPECT_FALSE(bowTie.overlapPoint({0.5f, 1.0f}));
    int problems = 0;
    for (const std::string& line : log.lines())
        if (line.starts_with("PHYSICS: polygon collider on bowTie")) ++problems;
    // Two queries have run by now, so a message for each query would make this 2.
    EXPECT_EQ(problems, 1);

    bowTie.points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};  // fixed at run time: collides again
    EXPECT_TRUE(bowTie.overlaps(box));
}
