/*
 * Checks that a simple polygon is cut into convex, counter-clockwise parts that together cover its
 * area, and that outlines without an inside are refused. The parts come as one run of points plus
 * a list of sizes, and the helpers walk both in step to measure, probe and verify them.
 */
#include "engine/physics/PolygonDecomposition.h"

#include "engine/physics/Geometry2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

using Poly = std::vector<Vec2>;

// `at` is where the current part starts in the shared points: with sizes 4 and 3 the second part
// begins at index 4. The areas are signed, so a clockwise part would lower the sum.
float partsArea(const ConvexParts& parts) {
    float area = 0;
    size_t at = 0;
    for (uint32_t size : parts.sizes) {
        area += signedArea(std::span<const Vec2>(parts.points.data() + at, size));
        at += size;
    }
    return area;
}

bool insideParts(const ConvexParts& parts, Vec2 p) {
    size_t at = 0;
    for (uint32_t size : parts.sizes) {
        if (convexContains(std::span<const Vec2>(parts.points.data() + at, size), p)) return true;
        at += size;
    }
    return false;
}

bool everyPartConvexAndCounterClockwise(const ConvexParts& parts) {
    size_t at = 0;
    for (uint32_t size : parts.sizes) {
        for (uint32_t i = 0; i < size; ++i) {
            Vec2 a = parts.points[at + i], b = parts.points[at + (i + 1) % size], c = parts.points[at + (i + 2) % size];
            // Each corner must be a strict left turn. Refusing 0 as well means that three points
            // on one line also fail.
            if ((b - a).cross(c - b) <= 0) return false;
        }
        at += size;
    }
    return true;
}

// An L: the square [0,2]x[0,2] without the quarter [1,2]x[1,2].
const Poly kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

}  // namespace

TEST(PolygonDecomposition, ConvexPolygonStaysOnePartInEitherWinding) {
    const Poly square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    ConvexParts parts;
    ASSERT_EQ(decomposePolygon(square, parts), "");
    ASSERT_EQ(parts.sizes.size(), 1u);
    EXPECT_NEAR(partsArea(parts), 1.0f, 1e-6f);
    EXPECT_TRUE(everyPartConvexAndCounterClockwise(parts));
}

TEST(PolygonDecomposition, ConcavePolygonIsSplitIntoConvexPartsThatCoverItExactly) {
    const Poly star{{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}};
    // Covers both windings: the L runs counter-clockwise with area 3, its reversed copy and the
    // star run clockwise. The star's signed area is -12, hence the fabs below.
    for (const Poly& polygon : {kL, Poly(kL.rbegin(), kL.rend()), star}) {
        ConvexParts parts;
        ASSERT_EQ(decomposePolygon(polygon, parts), "");
        EXPECT_GT(parts.sizes.size(), 1u);
        EXPECT_TRUE(everyPartConvexAndCounterClockwise(parts));
        EXPECT_NEAR(partsArea(parts), std::fabs(signedArea(polygon)), 1e-4f);
    }
    ConvexParts l;
    ASSERT_EQ(decomposePolygon(kL, l), "");
    EXPECT_TRUE(insideParts(l, {0.5f, 1.5f}));
    EXPECT_TRUE(insideParts(l, {1.5f, 0.5f}));
    // Equal area alone would not show a part lying across the notch and another place left bare,
    // so points are probed too.
    EXPECT_FALSE(insideParts(l, {1.5f, 1.5f}));  // the notch
}

TEST(PolygonDecomposition, RepeatedAndStraightPointsAreDropped) {
    // Seven points for a 2 x 2 square: (1, 0) comes twice in the middle of the bottom edge, and
    // (0, 1) lies on the left edge. Dropping these three leaves the four corners.
    const Poly noisy{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}};
    ConvexParts parts;
    ASSERT_EQ(decomposePolygon(noisy, parts), "");
    ASSERT_EQ(parts.sizes.size(), 1u);
    EXPECT_EQ(parts.sizes[0], 4u);
}

TEST(PolygonDecomposition, PolygonsWithoutAnInsideAreRefused) {
    struct Case {
        const char* what;
        Poly polygon;
    };
    // The two halves of the bow tie wind in opposite directions and cancel out: its signed area is
    // (0 - 4 + 4 + 0) / 2 = 0.
    const Case cases[] = {
        {"no points", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"all on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a bow tie that crosses itself", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        ConvexParts parts;
        EXPECT_NE(decomposePolygon(c.polygon, parts), "") << c.what;
        EXPECT_TRUE(parts.sizes.empty()) << c.what;
    }
}
