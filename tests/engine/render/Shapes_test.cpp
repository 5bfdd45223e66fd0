/*
 * Shape functions append triangles to a DrawList, and these tests judge the geometry from its
 * vertices and indices, without a render device. Most add up triangle areas and compare them with
 * the exact area of the shape; others look at triangle positions, vertex colours or point counts.
 * Expected areas are in output units, after the transform has been applied.
 */
#include "engine/render/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Comparing the two areas exposes bad meshes: triangles wound the same way give equal magnitudes,
// while a flipped one is subtracted from signedArea but still added to area.
struct TriangleSums {
    float area = 0;          // sum of |area| over triangles
    float signedArea = 0;    // sum of signed areas (y-up convention)
    int triangles = 0;
};

TriangleSums sums(const DrawList& list) {
    TriangleSums s;
    for (const DrawCommand& c : list.commands()) {
        for (int i = 0; i < c.indexCount; i += 3) {
            // Indices are relative to their command's firstVertex, so it has to be added back
            // before looking up a vertex in the shared array.
            const int* idx = list.indices().data() + c.firstIndex + i;
            Vec2 a = list.vertices()[static_cast<size_t>(c.firstVertex + idx[0])].position;
            Vec2 b = list.vertices()[static_cast<size_t>(c.firstVertex + idx[1])].position;
            Vec2 d = list.vertices()[static_cast<size_t>(c.firstVertex + idx[2])].position;
            // The cross product of two edges is twice the triangle's signed area, hence the
            // halving below.
            float twice = (b - a).cross(d - a);
            s.area += std::fabs(twice) * 0.5f;
            s.signedArea += twice * 0.5f;
            ++s.triangles;
        }
    }
    return s;
}

// Anti-aliasing is off because its transparent fringe adds triangles outside the shape, which
// would spoil the exact areas and counts.
ShapeStyle plain(bool filled = true, float outline = 0) {
    ShapeStyle s;
    s.filled = filled;
    s.outlineWidth = outline;
    s.antiAlias = false;
    return s;
}

std::vector<Vec2> reversed(std::vector<Vec2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// A comb: three teeth pointing up from a base, the classic case a fan gets wrong.
const std::vector<Vec2> kComb = {{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {4, 1}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
// An arrow pointing right (concave at the shaft joints).
const std::vector<Vec2> kArrow = {{0, 1}, {3, 1}, {3, 0}, {5, 2}, {3, 4}, {3, 3}, {0, 3}};

TEST(Shapes, FilledAreasMatchTheGeometry) {
    constexpr float r = 0.5f;
    struct Case {
        const char* name;
        std::function<void(DrawList&)> draw;
        float area;
        float tolerance;  // fraction
    };
    // Expected areas come from simple pieces. The comb is a 7 x 1 base plus three 1 x 3 teeth, 16
    // units, and a scale of 10 makes that 1600. The arrow is a 3 x 2 shaft plus a head of area 4,
    // so 1000. The square outline is centred on the edge: 104² - 96² = 1600. Curved shapes get a
    // looser tolerance since straight segments only approximate an arc.
    const Case cases[] = {
        {"rect", [](DrawList& l) { drawRect(l, Affine2::identity(), {{0, 0}, {10, 20}}, plain()); }, 200, 1e-5f},
        {"rect under scale", [](DrawList& l) { drawRect(l, Affine2::scale({100, -100}), {{0, 0}, {1, 2}}, plain()); },
         20000, 1e-5f},
        {"round rect", [](DrawList& l) { drawRoundRect(l, Affine2::scale({100, 100}), {{0, 0}, {4, 2}}, r, plain()); },
         (8 - (4 - kPi) * r * r) * 10000, 2e-3f},
        {"round rect radius clamps to half the short side",
         [](DrawList& l) { drawRoundRect(l, Affine2::identity(), {{0, 0}, {100, 40}}, 1000, plain()); },
         60 * 40 + kPi * 20 * 20, 2e-3f},
        {"ellipse", [](DrawList& l) { drawEllipse(l, Affine2::identity(), {5, 5}, {50, 30}, plain()); },
         kPi * 50 * 30, 2e-3f},
        {"comb", [](DrawList& l) { drawPolygon(l, Affine2::scale({10, 10}), kComb, plain()); }, 1600, 1e-4f},
        {"comb, other winding", [](DrawList& l) { drawPolygon(l, Affine2::scale({10, 10}), reversed(kComb), plain()); },
         1600, 1e-4f},
        {"arrow", [](DrawList& l) { drawPolygon(l, Affine2::scale({10, 10}), kArrow, plain()); }, 1000, 1e-4f},
        {"straight line", [](DrawList& l) {
             const Vec2 p[] = {{0, 0}, {100, 0}};
             drawPolyline(l, Affine2::identity(), p, 4, Color::white(), false, false);
         }, 400, 1e-5f},
        {"square outline", [](DrawList& l) { drawRect(l, Affine2::identity(), {{0, 0}, {100, 100}}, plain(false, 4)); },
         4 * 100 * 4, 1e-4f},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.draw(list);
        TriangleSums s = sums(list);
        EXPECT_NEAR(s.area, c.area, c.area * c.tolerance) << c.name;
        // Overlapping or flipped triangles would make the absolute and signed sums disagree.
        EXPECT_NEAR(std::fabs(s.signedArea), s.area, s.area * 1e-4f) << c.name << ": triangles overlap or flip";
    }
}

// A simple polygon of n points splits into n - 2 triangles: 10 for the comb's 12 points, 5 for the
// arrow's 7. The count alone would not notice a triangle laid across a notch, so each centroid is
// tested against the notches too.
TEST(Shapes, EarClippingGivesNMinusTwoTrianglesInsideThePolygon) {
    // The comb's notches lie between x = 1..3 and 4..6 above y = 1; the arrow's between its shaft
    // and head, above y = 3 and below y = 1 left of x = 3.
    auto inCombNotch = [](Vec2 c) { return c.y > 1 && ((c.x > 1 && c.x < 3) || (c.x > 4 && c.x < 6)); };
    auto inArrowNotch = [](Vec2 c) { return c.x < 3 && (c.y > 3 || c.y < 1); };
    struct Case {
        const char* name;
        std::vector<Vec2> polygon;
        std::function<bool(Vec2)> outside;
    };
    const Case cases[] = {{"comb", kComb, inCombNotch}, {"comb reversed", reversed(kComb), inCombNotch},
                          {"arrow", kArrow, inArrowNotch}};
    for (const Case& c : cases) {
        std::vector<int> triangles;
        ASSERT_TRUE(triangulatePolygon(c.polygon, triangles)) << c.name;
        ASSERT_EQ(triangles.size(), 3 * (c.polygon.size() - 2)) << c.name;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            Vec2 centre = (c.polygon[size_t(triangles[t])] + c.polygon[size_t(triangles[t + 1])] +
                           c.polygon[size_t(triangles[t + 2])]) / 3;
            EXPECT_FALSE(c.outside(centre)) << c.name << ": a triangle covers a notch at " << centre.x << ","
                                            << centre.y;
        }
    }
}

TEST(Shapes, SelfIntersectingPolygonIsReportedAndStillDrawsSomething) {
    // The edge from (0, 0) to (10, 10) crosses the one from (10, 0) to (0, 10) at (5, 5). The
    // false result reports this, yet the output must still hold triangles.
    const std::vector<Vec2> bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    std::vector<int> triangles;
    EXPECT_FALSE(triangulatePolygon(bowTie, triangles));
    EXPECT_FALSE(triangles.empty());
}

// All calls share one list, so the total of 2 is just the control rectangle's; a single triangle
// from any degenerate call would raise it. The control also proves that the list does record
// drawing.
TEST(Shapes, DegenerateInputDrawsNothing) {
    DrawList list;
    const Vec2 twoPoints[] = {{0, 0}, {1, 1}};
    const Vec2 collinear[] = {{0, 0}, {1, 1}, {2, 2}};
    const Vec2 onePoint[] = {{3, 3}};
    drawPolygon(list, Affine2::identity(), twoPoints, plain());
    drawPolygon(list, Affine2::identity(), collinear, plain());
    drawPolyline(list, Affine2::identity(), onePoint, 2, Color::white(), false);
    drawEllipse(list, Affine2::identity(), {0, 0}, {0, 0}, plain());
    drawRect(list, Affine2::identity(), {{0, 0}, {10, 10}}, plain(true));  // control: this one draws
    EXPECT_EQ(sums(list).triangles, 2);
}

// The fade straddles the edge: opaque vertices are pulled in by half a unit, to 0.5 and 9.5, and
// transparent ones lie beyond the rectangle. No vertex has an alpha in between; the gradient comes
// from interpolation across the band.
TEST(Shapes, SoftEdgeFadesOutsideAndKeepsTheInside) {
    DrawList list;
    ShapeStyle style;
    style.fill = {1, 0, 0, 1};
    drawRect(list, Affine2::identity(), {{0, 0}, {10, 10}}, style);
    // These start values lie far outside the shape, so the range checks at the end fail if no
    // opaque vertex was found.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : list.vertices()) {
        if (v.color.a == 0) {
            EXPECT_TRUE(v.position.x < 0 || v.position.x > 10 || v.position.y < 0 || v.position.y > 10)
                << "transparent fringe vertices lie outside the shape";
        } else {
            EXPECT_EQ(v.color.a, 1.0f);
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
    }
    EXPECT_NEAR(minX, 0.5f, 1e-4f);
    EXPECT_NEAR(maxX, 9.5f, 1e-4f);
}

TEST(Shapes, SegmentCountFollowsThePixelSize) {
    std::vector<Vec2> small, large;
    // The last argument is pixels per unit, so a unit circle stands for both sizes.
    appendEllipsePoints(small, {0, 0}, {1, 1}, 10);    // 10 px radius
    appendEllipsePoints(large, {0, 0}, {1, 1}, 400);   // 400 px radius
    EXPECT_GE(small.size(), 8u);
    EXPECT_GT(large.size(), small.size() * 3);
    // Chord error stays under a quarter pixel: the gap between a chord's midpoint and the circle.
    float half = kPi / static_cast<float>(large.size());
    // A chord's midpoint falls short of the circle by radius * (1 - cos(pi / n)). At 400 px that
    // drops below 0.25 from 89 points on.
    EXPECT_LT(400 * (1 - std::cos(half)), 0.25f);
}

// The width is in the shape's own units: 0.1 * 50 = 5 px. Centred on the edge, that covers 105² -
// 95² = 2000 square pixels.
TEST(Shapes, OutlineWidthScalesWithTheMap) {
    DrawList list;
    drawRect(list, Affine2::scale({50, 50}), {{0, 0}, {2, 2}}, plain(false, 0.1f));  // 5 px on a 100 px square
    EXPECT_NEAR(sums(list).area, 4 * 100 * 5, 1.0f);
}

}  // namespace
}  // namespace engine
