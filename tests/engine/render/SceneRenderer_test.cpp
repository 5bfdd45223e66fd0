/*
 * Renders small scenes on the software device and checks single pixels, the frame's counters and
 * the saved image. Boxes go through the camera in world units, while layers fill rectangles given
 * directly in target pixels and come after the world. A test builds its boxes, calls render, which
 * also refreshes the copy of the pixels, and then reads that copy with atWorld or atPixel. Changes
 * to the scene show only after another render. With the default camera one world unit is 10 pixels
 * and the world origin is pixel (96, 54).
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

#include <filesystem>

namespace engine {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::Rgba;

class SceneRendering : public test::RenderScene {};

// Two overlapping boxes, "a" (red) created before "b" (green): which one is on top.
TEST_F(SceneRendering, DrawingOrderIsSortingOrderThenDepthThenHierarchy) {
    // The z values are world depths. The camera stands at z = -10, so the smaller z is the nearer
    // one.
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        bool bChildOfA, aChildOfB;
        Rgba top;
    };
    // The last case sets the keys against each other: a is nearer with z = -3, but b has the
    // higher order, -1 against -2, and wins.
    const Case cases[] = {
        {"equal keys: later in the hierarchy on top", 0, 0, 0, 0, false, false, kGreen},
        {"higher sorting order on top", 1, 0, 0, 0, false, false, kRed},
        {"nearer z on top", 0, 0, -1, 0, false, false, kRed},
        {"farther z below", 0, 0, 2, 1, false, false, kGreen},
        {"sorting order beats z", 1, 0, 5, -5, false, false, kRed},
        {"a child draws after its parent", 0, 0, 0, 0, true, false, kGreen},
        {"a parent made later draws before its child", 0, 0, 0, 0, false, true, kRed},
        {"negative sorting orders sort too", -2, -1, -3, 3, false, false, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& s = scene;
        // Holds both boxes of a case, so that destroying it at the end clears the scene for the
        // next one.
        auto& parent = s.createObject("parent");
        SceneObject* aParent = &parent;
        SceneObject* bParent = &parent;
        test::Rgba expected = c.top;
        if (c.aChildOfB) {
            // b comes first as the parent, a is its child.
            auto& b = box("b", {0, 0, c.zB}, {0, 1, 0, 1}, {4, 4}, &parent);
            // A child's position is relative to its parent, so b's depth is taken off to leave a
            // at the world depth zA. The other branch does the same for b under a.
            auto& a = box("a", {0, 0, c.zA - c.zB}, {1, 0, 0, 1}, {4, 4}, &b.object());
            a.sortingOrder = c.orderA;
            b.sortingOrder = c.orderB;
        } else {
            auto& a = box("a", {0, 0, c.zA}, {1, 0, 0, 1}, {4, 4}, aParent);
            auto& b = box("b", {0, 0, c.bChildOfA ? c.zB - c.zA : c.zB}, {0, 1, 0, 1}, {4, 4},
                          c.bChildOfA ? &a.object() : bParent);
            a.sortingOrder = c.orderA;
            b.sortingOrder = c.orderB;
        }
        render();
        EXPECT_EQ(atWorld({0, 0}), expected);
        // The boxes reach 2 units from the origin, so (5, 4) lies outside both and still within
        // the view.
        EXPECT_EQ(atWorld({5, 4}), kBlue) << "outside both boxes the camera background shows";
        parent.destroy();
        scene.flushDestroyed();
    }
}

// The order is from back to front, the last entry on top. No frame is rendered; the sorted list
// comes from the scene alone.
TEST_F(SceneRendering, CollectRenderersGivesTheDrawingOrder) {
    auto& far = box("far", {0, 0, 5}, Color::white());
    auto& top = box("top", {0, 0, 9}, Color::white());
    // Although farthest away at z = 9, it comes last, because the sorting order outranks depth.
    top.sortingOrder = 3;
    auto& near = box("near", {0, 0, -5}, Color::white());
    std::vector<Renderer*> order;
    SceneRenderer::collectRenderers(scene, order);
    EXPECT_EQ(order, (std::vector<Renderer*>{&far, &near, &top}));
}

TEST_F(SceneRendering, SkipsInactiveDisabledAndInvisibleRenderers) {
    auto& hiddenParent = scene.createObject("hiddenParent");
    box("underInactiveParent", {-6, 0, 0}, {1, 0, 0, 1}, {2, 2}, &hiddenParent);
    // Switched off after the child was made; the child itself stays active and must still be
    // skipped.
    hiddenParent.setActive(false);
    box("disabled", {0, 0, 0}, {1, 0, 0, 1}, {2, 2}).setEnabled(false);
    box("invisible", {6, 0, 0}, {1, 0, 0, 1}, {2, 2}).visible = false;
    box("shown", {0, 3, 0}, {0, 1, 0, 1}, {2, 2});
    render();
    EXPECT_EQ(atWorld({-6, 0}), kBlue);
    EXPECT_EQ(atWorld({0, 0}), kBlue);
    EXPECT_EQ(atWorld({6, 0}), kBlue);
    EXPECT_EQ(atWorld({0, 3}), kGreen);
    // Of the four boxes only "shown" may be counted, so the others are left out before drawing and
    // not merely painted over.
    EXPECT_EQ(renderer.lastFrame().renderers, 1);
}

TEST_F(SceneRendering, CameraPositionAndSizeFrameTheWorld) {
    box("marker", {2, 1, 0}, {1, 0, 0, 1}, {1, 1});
    render();
    EXPECT_EQ(atPixel(96 + 20, 54 - 10), kRed) << "10 pixels per unit, y upward";

    camera->transform().setLocalPosition({2, 1, -10});
    render();
    EXPECT_EQ(atPixel(96, 54), kRed) << "the camera centres its own position";

    // The size is half the visible height: 5.4 units over 108 pixels makes 20 pixels per unit.
    camera->orthographicSize = 2.7f;                         // 20 pixels per unit
    box("second", {2.6f, 1, 0}, {0, 1, 0, 1}, {0.1f, 0.1f}); // 2.55..2.65: pixels 107..109
    render();
    EXPECT_EQ(atPixel(96 + 12, 54), kGreen);
    EXPECT_EQ(atPixel(96 + 9, 54), kRed) << "the 1-unit marker now spans 20 pixels, 86..105";
    // Pixel 106 is the gap between the marker, which ends at 105, and the second box, which starts
    // at 107.
    EXPECT_EQ(atPixel(96 + 10, 54), kBlue);
}

TEST_F(SceneRendering, ScreenPointsMapToTargetPixelsWhenTheyDiffer) {
    // A high-density display: the screen is 96 x 54 points on a 192 x 108 pixel target.
    scene.screen() = {96, 54};
    box("marker", {2, 1, 0}, {1, 0, 0, 1}, {1, 1});
    render();
    // The same pixel as with a 192 x 108 screen: the world is scaled by the target's height, not
    // by the screen's points.
    EXPECT_EQ(atPixel(96 + 20, 54 - 10), kRed) << "the camera still shows 10.8 units over the height";
    RenderContext c = renderer.context(scene);
    // Each point is two pixels, so (48, 27) becomes (96, 54). The centre alone would not reveal a
    // missing flip of y; the marker below does.
    Vec2 p = c.screenToPixels.apply({48, 27}); // screen centre, origin bottom left
    EXPECT_FLOAT_EQ(p.x, 96);
    EXPECT_FLOAT_EQ(p.y, 54);
    // At 5 points per unit this gives (58, 32). Doubled, and with y counted from the top, it is
    // pixel (116, 108 - 64 = 44), the same as the direct way.
    Vec3 screen = camera->worldToScreen({2, 1, 0});
    Vec2 viaScreen = c.screenToPixels.apply(screen.xy()), direct = c.worldToPixels.apply({2, 1});
    EXPECT_NEAR(viaScreen.x, direct.x, 1e-3f) << "the world view agrees with the camera's own conversion";
    EXPECT_NEAR(viaScreen.y, direct.y, 1e-3f);
}

TEST_F(SceneRendering, ColourAndAlphaMultiply) {
    box("half", {-5, 0, 0}, {1, 0, 0, 0.5f}, {2, 2});
    box("under", {5, 0, 0}, {1, 1, 1, 1}, {2, 2});
    // Same place and depth as "under", so it lies on top only because it was created later.
    auto& over = box("over", {5, 0, 0}, {0, 1, 0, 0.5f}, {2, 2});
    box("tinted", {0, 3, 0}, {1, 0.5f, 0, 1}, {2, 2});
    render();
    // Half of red over blue gives 127.5 in both channels. Rounding may go either way, so these
    // checks use near with its tolerance of 3.
    EXPECT_TRUE(test::near(atWorld({-5, 0}), {128, 0, 127, 255})) << atWorld({-5, 0});
    EXPECT_TRUE(test::near(atWorld({5, 0}), {128, 255, 128, 255})) << atWorld({5, 0});
    EXPECT_TRUE(test::near(atWorld({0, 3}), {255, 128, 0, 255})) << atWorld({0, 3});
    over.color.a = 0;
    render();
    // Compared exactly, as an alpha of 0 must leave the white box below untouched.
    EXPECT_EQ(atWorld({5, 0}), kWhite) << "a fully transparent sprite leaves no trace";
}

// A layer that fills a pixel rectangle, optionally clipped.
struct FillLayer : RenderLayer {
    int order;
    Color color;
    PixelRect area;
    std::optional<PixelRect> clip;
    FillLayer(int o, Color c, PixelRect a) : order(o), color(c), area(a) {}
    int layerOrder() const override { return order; }
    void draw(DrawList& list, const RenderContext&) override {
        // The push and the pop test the same field, so the clip stack is left as it was found and
        // later layers are not cut.
        if (clip) list.pushClip(*clip);
        ShapeStyle style;
        style.fill = color;
        // Hard edges keep the border pixels at the full colour, which lets the tests compare them
        // exactly.
        style.antiAlias = false;
        auto x = static_cast<float>(area.x), y = static_cast<float>(area.y);
        // The identity transform means the area is taken as target pixels, with no camera
        // involved.
        drawRect(list, Affine2::identity(), {{x, y}, {x + area.width, y + area.height}}, style);
        if (clip) list.popClip();
    }
};

TEST_F(SceneRendering, AnOpaqueBoxHidesWhatIsWhollyUnderIt) {
    box("under", {0, 0, 0}, {1, 0, 0, 1}, {2, 2});
    SpriteRenderer& over = box("over", {0, 0, 0}, {0, 1, 0, 1}, {6, 6});
    render();
    // One quad is two triangles. The 2 by 2 box lies wholly inside the 6 by 6 one and is removed
    // before the device sees it.
    EXPECT_EQ(renderer.lastFrame().triangles, 2) << "only the cover is sent";
    EXPECT_EQ(atWorld({0, 0}), kGreen);

    over.color = {0, 1, 0, 0.5f};
    render();
    EXPECT_EQ(renderer.lastFrame().triangles, 4) << "a translucent cover keeps what is below";
    EXPECT_TRUE(test::near(atWorld({0, 0}), {128, 128, 0, 255})) << atWorld({0, 0});
}

TEST_F(SceneRendering, LayersDrawOverTheWorldInTheirOrder) {
    box("world", {0, 0, -5}, {1, 1, 1, 1}, {19, 10}).sortingOrder = 10000;
    FillLayer high(5, {1, 0, 0, 1}, {0, 0, 96, 108});
    FillLayer low(1, {0, 1, 0, 1}, {48, 0, 96, 108});
    // Added before the lower layer, so the result shows that layerOrder decides and not the order
    // of adding.
    renderer.addLayer(high);
    renderer.addLayer(low);
    renderer.addLayer(high); // twice: still drawn once
    render();
    // The high layer spans x 0..96 and the low one 48..144. Pixel 20 is in the first only, 70 in
    // both, 120 in the second only, and 170 in neither, where the white box shows.
    EXPECT_EQ(atPixel(20, 54), kRed) << "a layer covers the world whatever its sorting order";
    EXPECT_EQ(atPixel(70, 54), kRed) << "the higher layer order draws last";
    EXPECT_EQ(atPixel(120, 54), kGreen);
    EXPECT_EQ(atPixel(170, 54), kWhite);
    EXPECT_EQ(renderer.lastFrame().layers, 2);

    // One removal is enough even though the layer was added twice.
    renderer.removeLayer(high);
    render();
    EXPECT_EQ(atPixel(70, 54), kGreen);
}

TEST_F(SceneRendering, LayerClipRectanglesLimitTheirDrawing) {
    FillLayer masked(0, {1, 0, 0, 1}, {0, 0, kWidth, kHeight});
    masked.clip = PixelRect{40, 20, 30, 10};
    renderer.addLayer(masked);
    render();
    // The clip covers x 40..69 and y 20..29. The two red checks are its first and last pixels; the
    // blue ones lie just past its right, lower and left edges.
    EXPECT_EQ(atPixel(40, 20), kRed);
    EXPECT_EQ(atPixel(69, 29), kRed);
    EXPECT_EQ(atPixel(70, 25), kBlue);
    EXPECT_EQ(atPixel(50, 30), kBlue);
    EXPECT_EQ(atPixel(39, 25), kBlue);
}

TEST_F(SceneRendering, WithoutACameraOnlyLayersDraw) {
    // Takes the blue background away too, since that colour belongs to the camera.
    camera->object().setActive(false);
    box("world", {0, 0, 0}, {1, 1, 1, 1}, {19, 10});
    FillLayer layer(0, {0, 1, 0, 1}, {0, 0, 10, 10});
    renderer.addLayer(layer);
    render();
    EXPECT_EQ(atPixel(5, 5), kGreen);
    EXPECT_EQ(atPixel(96, 54), (Rgba{0, 0, 0, 255})) << "black background, no world";
}

TEST_F(SceneRendering, AttachRegistersTheRendererAndItsAtlas) {
    // The fixture's constructor has already attached the renderer, so the scene must find this
    // very object and its atlas.
    EXPECT_EQ(scene.system<SceneRenderer>(), &renderer);
    EXPECT_EQ(scene.system<Atlas>(), &renderer.atlas());
}

TEST_F(SceneRendering, ScreenshotWritesTheFrame) {
    box("marker", {0, 0, 0}, {1, 0.5f, 0, 1}, {3, 3});
    std::string path = (std::filesystem::temp_directory_path() / "tibble_scene_renderer_test.png").string();
    LogCapture captured;
    ASSERT_TRUE(renderFrameToPng(scene, renderer, path));
    EXPECT_TRUE(captured.contains("RENDER: frame written to " + path));
    Image image;
    ASSERT_TRUE(loadImage(path, image));
    // Read here because the frame was not drawn through the fixture's render, and atWorld below
    // looks at this copy. The file must match what the device still holds.
    ASSERT_TRUE(device.readPixels(pixels));
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.rgba, pixels);
    EXPECT_TRUE(test::near(atWorld({0, 0}), {255, 128, 0, 255}));
    std::filesystem::remove(path);
    // The folder does not exist, so the image cannot be written and the call must report it.
    EXPECT_FALSE(renderFrameToPng(scene, renderer, "/nonexistent-dir/frame.png"));
}

} // namespace
} // namespace engine
