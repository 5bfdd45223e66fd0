/*
 * Shapes are set up as components in a scene, rendered, and checked by reading the colour at world
 * positions or by comparing world bounds. Sample points sit just inside or outside an edge, so a
 * wrong size, position or fill rule changes the colour found there. The last test draws nothing
 * and checks the component registry instead.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::kBlue;
using test::kRed;
using test::kWhite;

class Shapes2D : public test::RenderScene {
protected:
    // The kind doubles as the object's name, which is why the unknown-shape log line below ends in
    // "on hexagon". The component comes back by reference so that a test can set its geometry
    // before calling render().
    ShapeRenderer& shape(const std::string& kind, Vec3 position = {}) {
        SceneObject& o = scene.createObject(kind);
        o.transform().setLocalPosition(position);
        auto& s = o.addComponent<ShapeRenderer>();
        s.shape = kind;
        s.color = {1, 0, 0, 1};
        return s;
    }
};

// Size is the full extent, so the half-axes are 3 and 1.5 and the right tip is at x = -1. The last
// sample is offset by (2.4, 1.3): 0.64 + 0.75 exceeds 1, so it is outside the ellipse though
// within its rectangle.
TEST_F(Shapes2D, EllipseCoversItsInsideOnly) {
    auto& e = shape("ellipse", {-4, 0, 0});
    e.size = {6, 3};
    render();
    EXPECT_EQ(atWorld({-4, 0}), kRed);
    EXPECT_EQ(atWorld({-1.3f, 0}), kRed) << "near the end of the long axis";
    EXPECT_EQ(atWorld({-1.6f, 1.3f}), kBlue) << "a rectangle's corner, outside the ellipse";
}

TEST_F(Shapes2D, ConcavePolygonLeavesItsNotchOpen) {
    auto& u = shape("polygon");
    u.points = {{-3, -2, 0}, {3, -2, 0}, {3, 2, 0}, {1, 2, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 2, 0}, {-3, 2, 0}};
    u.outlineWidth = 0.4f;
    u.outlineColor = {1, 1, 1, 1};
    render();
    EXPECT_EQ(atWorld({-2, 1}), kRed);
    EXPECT_EQ(atWorld({2, 1}), kRed);
    EXPECT_EQ(atWorld({0, -1}), kRed);
    EXPECT_EQ(atWorld({0, 1.2f}), kBlue) << "inside the notch of the U";
    EXPECT_EQ(atWorld({0, 0.05f}), kWhite) << "the outline runs along the notch's floor";
}

// A width of 1 reaches 0.5 to each side of the path, so 0.35 is covered and 0.7 is not.
TEST_F(Shapes2D, LineHasItsWidthInWorldUnits) {
    auto& line = shape("line");
    line.points = {{-5, 0, 0}, {5, 0, 0}};
    line.lineWidth = 1;
    render();
    EXPECT_EQ(atWorld({0, 0.35f}), kRed);
    EXPECT_EQ(atWorld({0, 0.7f}), kBlue);
    Rect b = line.worldBounds();
    EXPECT_LE(b.min.y, -0.5f);
    EXPECT_GE(b.max.y, 0.5f);
}

// The outline straddles the edge, adding 0.25 per side: half extents 2.25 by 1.25. The quarter
// turn swaps them around the centre (1, 1).
TEST_F(Shapes2D, BoundsCoverTheTransformedShapeAndItsOutline) {
    auto& r = shape("roundRect", {1, 1, 0});
    r.size = {4, 2};
    r.outlineWidth = 0.5f;
    r.transform().setLocalEulerAngles({0, 0, 90});
    Rect b = r.worldBounds();
    EXPECT_NEAR(b.min.x, 1 - 1.25f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1 + 1.25f, 1e-4f);
    EXPECT_NEAR(b.min.y, 1 - 2.25f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1 + 2.25f, 1e-4f);
}

TEST_F(Shapes2D, UnknownShapeIsLoggedOnceAndDrawsNothing) {
    LogCapture captured;
    shape("hexagon");
    // Two frames are needed, since a message repeated on every frame would count 2.
    render();
    render();
    EXPECT_EQ(captured.count("RENDER: unknown shape \"hexagon\" on hexagon"), 1);
    EXPECT_EQ(atWorld({0, 0}), kBlue);
}

TEST(RenderComponents, RegisterTheirAuthoredFieldsAndOperations) {
    ComponentRegistry registry;
    registerRenderComponents(registry);
    const ComponentType* renderer = registry.find("Renderer");
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->create) << "the base cannot be created";
    struct Case {
        const char* type;
        std::vector<std::pair<const char*, FieldKind>> fields;
        std::vector<const char*> operations;
    };
    // Only the listed fields are looked up, so a type may register more without failing here;
    // renaming one or changing its kind does fail.
    const Case cases[] = {
        {"SpriteRenderer",
         {{"picture", FieldKind::String}, {"size", FieldKind::Vec2}, {"flipX", FieldKind::Bool},
          {"sortingOrder", FieldKind::Int}, {"color", FieldKind::Color}, {"visible", FieldKind::Bool}},
         {}},
        {"ShapeRenderer",
         {{"shape", FieldKind::String}, {"points", FieldKind::Vec3List}, {"outlineColor", FieldKind::Color},
          {"outlineWidth", FieldKind::Float}, {"sortingOrder", FieldKind::Int}},
         {}},
        {"ParticleSystem",
         {{"pictures", FieldKind::StringList}, {"count", FieldKind::Int}, {"gravity", FieldKind::Vec2},
          {"maxLifetime", FieldKind::Float}, {"playOnAwake", FieldKind::Bool}},
         {"play", "stop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = registry.find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->isA(*renderer));
        ASSERT_TRUE(type->create);
        for (auto [name, kind] : c.fields) {
            const FieldInfo* field = type->findField(name);
            ASSERT_NE(field, nullptr) << name;
            EXPECT_EQ(field->kind, kind) << name;
        }
        for (const char* op : c.operations) EXPECT_NE(type->findOperation(op), nullptr) << op;
    }
}

}  // namespace
}  // namespace engine
