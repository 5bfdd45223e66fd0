/*
 * Checks the geometry functions on bare points and radii, with no scene or colliders. The diamond
 * serves as the main shape because its bounding box covers far more than it does, which shows up a
 * test that looks at bounds alone. Touching counts as overlapping, winding must not matter, and
 * shapes without area meet nothing.
 */
#include "engine/physics/Geometry2D.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

using Poly = std::vector<Vec2>;

// Lists the corners counterclockwise with y pointing up; reversed turns such a list clockwise
// without changing the outline.
Poly square(Vec2 center, float half) {
    return {center + Vec2{-half, -half}, center + Vec2{half, -half}, center + Vec2{half, half},
            center + Vec2{-half, half}};
}

Poly reversed(Poly p) { return {p.rbegin(), p.rend()}; }

// A diamond |x| + |y| <= 1: its bounding box overlaps much that the diamond does not.
const Poly kDiamond{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

}  // namespace

TEST(Geometry, ConvexOverlapSeparatesOnAnyEdgeNormalInEitherWinding) {
    struct Case {
        const char* what;
        Poly other;
        bool overlap;
    };
    // Nearest corners decide: 0.8 - 0.15 = 0.65 sums to 1.3 and is outside the diamond, while 0.6
    // - 0.15 = 0.45 sums to 0.9 and is inside. The touching square starts at x = 1, exactly the
    // diamond's tip.
    const Case cases[] = {
        {"square inside", square({0, 0}, 0.2f), true},
        {"square past the diamond's edge, inside its bounds", square({0.8f, 0.8f}, 0.15f), false},
        {"square reaching over the edge", square({0.6f, 0.6f}, 0.15f), true},
        {"touching at one corner", square({1.5f, 0}, 0.5f), true},
        {"far away", square({5, 5}, 1), false},
        {"square around the whole diamond", square({0, 0}, 3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convexOverlap(kDiamond, c.other), c.overlap) << c.what;
        EXPECT_EQ(convexOverlap(c.other, kDiamond), c.overlap) << c.what << " (swapped)";
        EXPECT_EQ(convexOverlap(reversed(kDiamond), c.other), c.overlap) << c.what << " (clockwise)";
    }
}

TEST(Geometry, PointsOnTheEdgeAreInside) {
    // 0.5 + 0.5 is exactly 1, the diamond's edge; 0.6 + 0.6 is past it.
    EXPECT_TRUE(convexContains(kDiamond, {0.5f, 0.5f}));
    EXPECT_TRUE(convexContains(reversed(kDiamond), {0, 0}));
    EXPECT_FALSE(convexContains(kDiamond, {0.6f, 0.6f}));
    EXPECT_FALSE(convexContains(reversed(kDiamond), {0.6f, 0.6f}));
}

TEST(Geometry, CircleAgainstConvexPolygon) {
    const Poly box = square({0, 0}, 1);
    struct Case {
        const char* what;
        Vec2 center;
        float radius;
        bool overlap;
    };
    const Case cases[] = {
        {"near the corner, within reach", {1.3f, 1.3f}, 0.5f, true},       // corner 0.42 away
        {"near the corner, bounds overlap only", {1.4f, 1.4f}, 0.5f, false},  // corner 0.57 away
        {"against a side", {1.45f, 0}, 0.5f, true},
        {"small circle deep inside", {0.2f, -0.3f}, 0.01f, true},
        {"circle around the whole box", {0, 0}, 10, true},
    };
    for (const Case& c : cases) EXPECT_EQ(circleConvexOverlap(c.center, c.radius, box), c.overlap) << c.what;
    // The centres are 2 apart, equal to the sum of the radii, so touching counts. In the next line
    // they are 2.12 apart.
    EXPECT_TRUE(circlesOverlap({0, 0}, 1, {2, 0}, 1));
    EXPECT_FALSE(circlesOverlap({0, 0}, 1, {1.5f, 1.5f}, 1));
}

TEST(Geometry, ShapesWithoutAreaAreEmpty) {
    ShapeBuffer buffer;
    Frame2D flattened;
    // All corners keep their y but lose their x, so the square falls onto a line.
    flattened.axisX = {0, 0};  // an object scaled to zero along x
    const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // One polygon of four corners; the points are passed as one flat list, with a count for each
    // polygon.
    const uint32_t sizes[] = {4};
    WorldShape flat = buffer.polygons(corners, sizes, flattened);
    WorldShape dot = buffer.circle({0, 0}, 0, 0);
    WorldShape normal = buffer.polygons(corners, sizes, Frame2D{});
    EXPECT_TRUE(flat.empty());
    EXPECT_TRUE(dot.empty());
    EXPECT_FALSE(normal.empty());
    EXPECT_FALSE(buffer.overlaps(flat, normal));
    EXPECT_FALSE(buffer.overlaps(dot, normal));
    // The point lies on the collapsed line, yet an empty shape contains nothing, not even points
    // on its outline.
    EXPECT_FALSE(buffer.contains(flat, {0, 0}));
    EXPECT_TRUE(buffer.contains(normal, {0, 0}));
}
