// The debug view draws each collider's outline where the collider is, in the colour of its kind,
// only while the view is on, and what its sources add.

#include "engine/core/Camera.h"
#include "engine/debug/DebugDraw.h"
#include "engine/render/RenderDevice.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

Pixel of(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

bool near(Pixel a, Pixel b) {
    constexpr int kTolerance = 40; // the outline's soft edge
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

// A 384 x 216 frame of the game's 19.2 x 10.8 view: 20 pixels a unit.
class DebugView : public ::testing::Test {
protected:
    void SetUp() override {
        Camera& camera = h.addCamera();
        background = of(camera.backgroundColor);
    }

    void add(const std::string& json) {
        LoadResult made = h.instantiateJson(json);
        ASSERT_TRUE(made.ok()) << made.error;
    }

    // Runs a frame, draws it and reads the pixel under a world point (`dx`, `dy` pixels off it).
    Pixel at(Vec2 world, int dx = 0, int dy = 0) {
        h.frames(1);
        SceneRenderer& renderer = h.engine().renderer();
        renderer.render(h.scene());
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer.device().readPixels(rgba));
        const Vec2 p = renderer.context(h.scene()).worldToPixels.apply(world);
        const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
        const size_t i = (static_cast<size_t>(y) * renderer.device().width() + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // True when a pixel at most one off the world point has the colour: an outline two pixels wide
    // with a soft edge covers a whole pixel only on its middle.
    bool drawnAt(Vec2 world, Color color) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (near(at(world, dx, dy), of(color))) return true;
        return false;
    }

    Harness h{{TIBBLE_CONTENT_DIR, 384, 216}};
    Pixel background;
};

struct OutlineCase {
    const char* name;
    const char* object;
    Vec2 onOutline; // a world point on the collider's edge
    Vec2 inside;    // a world point inside it, away from the edge and the name
    Color expected;
};

void PrintTo(const OutlineCase& c, std::ostream* out) {
    *out << c.name;
}

class ColliderOutlines : public DebugView, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ColliderOutlines, AreDrawnOnTheColliderEdgeInTheColourOfItsKind) {
    const OutlineCase& c = GetParam();
    add(c.object);
    h.engine().debugDraw().setEnabled(true);
    EXPECT_TRUE(drawnAt(c.onOutline, c.expected)) << at(c.onOutline);
    EXPECT_TRUE(near(at(c.inside), background)) << at(c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderOutlines,
    ::testing::Values(
        OutlineCase{"PlainBox",
                    R"({"name": "b", "transform": {"position": [2, 1, 0]}, "box": {"size": [2, 1]}})",
                    {1, 1.3f},
                    {1.3f, 0.8f},
                    DebugDraw::kColliderColor},
        OutlineCase{"TriggerCircle",
                    R"({"name": "c", "transform": {"position": [-4, -2, 0]},
                        "circle": {"radius": 1, "isTrigger": true}})",
                    {-3, -2},
                    {-4.4f, -1.6f},
                    DebugDraw::kTriggerColor},
        // Scale and offset place the shape: a unit box scaled by 2 and moved 0.5 along its object's x
        // covers x from 0 to 2.
        OutlineCase{"ScaledAndOffset",
                    R"({"name": "s", "transform": {"position": [0, -3, 0], "scale": 2},
                        "box": {"size": [1, 1], "offset": [0.5, 0]}})",
                    {0, -3.6f},
                    {-0.5f, -3.6f},
                    DebugDraw::kColliderColor}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DebugView, IsOffByDefaultAndLeavesInactiveCollidersOut) {
    add(R"({"name": "b", "transform": {"position": [2, 1, 0]}, "box": {"size": [2, 1]}})");
    add(R"({"name": "gone", "active": false, "transform": {"position": [-4, 1, 0]}, "box": {"size": [2, 1]}})");
    EXPECT_TRUE(near(at({1, 1.3f}), background)) << "off by default";
    h.engine().debugDraw().setEnabled(true);
    EXPECT_FALSE(near(at({1, 1.3f}), background));
    EXPECT_TRUE(near(at({-5, 1.3f}), background)) << "an inactive collider takes part in nothing";
}

TEST_F(DebugView, DrawsWhatItsSourcesAdd) {
    h.engine().debugDraw().addSource([](const Scene&, DebugShapes& shapes) {
        shapes.horizontalLine(-3, DebugDraw::kMarkColor);
        shapes.rect({{-6, 0}, {-2, 4}}, DebugDraw::kDragBoundsColor);
    });
    h.engine().debugDraw().setEnabled(true);
    EXPECT_TRUE(drawnAt({7, -3}, DebugDraw::kMarkColor)) << "the line runs across the view";
    EXPECT_TRUE(drawnAt({-6, 2.5f}, DebugDraw::kDragBoundsColor));
    EXPECT_TRUE(near(at({-4, 2.5f}), background));
}

} // namespace
} // namespace engine::test
