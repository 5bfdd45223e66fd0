/*
 * Draws small interface scenes with the software renderer and checks the colour of single pixels.
 * Each test builds canvases and images on the fixture's scene, calls draw() to render and read
 * back the target, then samples points given in canvas units. The sample points lie just inside or
 * outside an expected edge, so a wrong size, order or clip changes the colour found. Samples come
 * from the last draw, so a changed property needs another draw() before it shows.
 */
#include "engine/ui/CanvasLayer.h"

#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Placement;

constexpr int kWidth = 480, kHeight = 270;  // a quarter of the reference: one pixel is 4 canvas units
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The runtime's drawing wired around the fixture scene: world, then canvases, into a software target.
class CanvasLayerTest : public test::UiTest {
protected:
    // Members are constructed in this order, and the renderer and the layer are given the ones
    // above them, so the order of declaration matters.
    SoftwareRenderDevice device{kWidth, kHeight};
    Atlas atlas;
    FontLibrary fonts;
    SceneRenderer renderer{device, atlas};
    CanvasLayer layer{scene, renderer, &fonts};
    std::vector<uint8_t> pixels;

    void SetUp() override {
        scene.screen() = {kWidth, kHeight};
        // Stops the test here if the fonts are missing, before the library is handed to the scene.
        ASSERT_TRUE(fonts.load(TIBBLE_CONTENT_DIR));
        scene.setSystem<FontLibrary>(&fonts);
        renderer.attach(scene);
        // With a black background, a black sample means that nothing was drawn there.
        camera().backgroundColor = Color::black();
    }

    UiImage& image(SceneObject& parent, const std::string& name, const Placement& p, Color color) {
        // Relies on element() adding a UiImage, as it does unless its last argument is false.
        auto& img = *element(parent, name, p).getComponent<UiImage>();
        img.color = color;
        return img;
    }

    void draw() {
        renderer.render(scene);
        ASSERT_TRUE(device.readPixels(pixels));
    }

    // The colour at a screen point given in canvas units from the bottom-left corner.
    [[nodiscard]] Color at(float canvasX, float canvasY) const {
        // Pixel rows count from the top while canvas y counts from the bottom, so y is flipped:
        // (960, 540) becomes column 240 and row 269 - 135 = 134.
        const int x = static_cast<int>(canvasX / 4), y = kHeight - 1 - static_cast<int>(canvasY / 4);
        // Four bytes per pixel, rows one after another.
        const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

// Allows 0.05 per channel, about 13 of 255 steps, for rounding and blending. Alpha is not
// compared.
bool near(Color a, Color b) { return approx(a.r, b.r, 0.05f) && approx(a.g, b.g, 0.05f) && approx(a.b, b.b, 0.05f); }

// Prints both colours on failure and accepts a message after it. A braced colour has to be wrapped
// in parentheses, or the preprocessor splits it at its commas.
#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(near, actual, expected)

TEST_F(CanvasLayerTest, ImagesFillTheirRectanglesInTheirColour) {
    SceneObject& root = canvas("Canvas");
    // Covers x 760 to 1160 and y 440 to 640, so 1150 is just inside and 1180 just outside.
    image(root, "panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}, kRed);
    // Anchor and pivot are both at the bottom-left, so the square covers 0 to 80 on both axes.
    image(root, "corner", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {80, 80}}, {0, 0, 1, 0.5f});
    draw();
    EXPECT_COLOR(at(960, 540), kRed);
    EXPECT_COLOR(at(1150, 630), kRed);
    EXPECT_COLOR(at(1180, 540), Color::black()) << "right of the panel";
    EXPECT_COLOR(at(960, 660), Color::black()) << "above the panel";
    EXPECT_COLOR(at(20, 20), (Color{0, 0, 0.5f, 1})) << "half-transparent blue over black";
    EXPECT_COLOR(at(100, 20), Color::black());
}

TEST_F(CanvasLayerTest, LaterSiblingsAndHigherCanvasesAreDrawnOnTop) {
    SceneObject& popup = canvas("Popup", CanvasMode::Overlay, 5);  // created first, sorted above
    // Centred at x 1360, it lies wholly over the red bar, which reaches to 1560. Blue there shows
    // that the sort order beats the order of creation.
    image(popup, "dialog", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 0}, {300, 300}}, kBlue);
    SceneObject& root = canvas("Canvas");
    image(root, "back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 400}}, kRed);
    image(root, "front", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, kGreen);
    draw();
    EXPECT_COLOR(at(960, 540), kGreen);
    EXPECT_COLOR(at(700, 540), kRed);
    EXPECT_COLOR(at(1360, 540), kBlue);
}

TEST_F(CanvasLayerTest, ABarShowsItsFillAmountFromTheLeft) {
    SceneObject& root = canvas("Canvas");
    UiImage& bar = image(root, "bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 80}}, kGreen);
    // The bar starts at x 560 and a quarter of 800 is 200, so the fill ends at 760, between the
    // samples at 740 and 780.
    bar.fillAmount = 0.25f;
    draw();
    EXPECT_COLOR(at(600, 540), kGreen);
    EXPECT_COLOR(at(740, 540), kGreen);
    EXPECT_COLOR(at(780, 540), Color::black()) << "past a quarter of the 800 units";
    // The same quarter now covers x 1160 to 1360.
    bar.fillFromRight = true;
    draw();
    EXPECT_COLOR(at(600, 540), Color::black());
    EXPECT_COLOR(at(1340, 540), kGreen);
}

TEST_F(CanvasLayerTest, AMaskClipsItsChildrenToItsRectangle) {
    SceneObject& root = canvas("Canvas");
    UiImage& frame = image(root, "viewport", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, kBlue);
    SceneObject& viewport = frame.object();
    viewport.addComponent<Mask>();
    // The list covers y 40 to 1040 but the mask just 340 to 740, so the sample at y 200 is inside
    // the list and outside the mask.
    image(viewport, "list", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 1000}}, kRed);
    // A child of the canvas, not of the viewport, placed above the mask's top edge.
    image(root, "outside", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 360}, {200, 200}}, kGreen);
    draw();
    EXPECT_COLOR(at(960, 540), kRed);
    EXPECT_COLOR(at(1100, 540), kBlue) << "the mask's own image is drawn";
    EXPECT_COLOR(at(960, 900), kGreen) << "a sibling of the mask is not clipped";
    EXPECT_COLOR(at(960, 200), Color::black()) << "the list reaches here, the mask cuts it off";
    // Hides the mask's own image; the child is still drawn.
    viewport.getComponent<Mask>()->showMaskGraphic = false;
    draw();
    EXPECT_COLOR(at(1100, 540), Color::black());
    EXPECT_COLOR(at(960, 540), kRed);
}

TEST_F(CanvasLayerTest, RoundedRectanglesLeaveTheirCornersOut) {
    SceneObject& root = canvas("Canvas");
    UiImage& button = image(root, "button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}, kGreen);
    // The corner arc is centred at (840, 520). The sample (764, 444) is about 107 units from it,
    // beyond the radius of 80. With a height of 200, a straight edge remains from y 520 to 560,
    // where the other sample lies.
    button.cornerRadius = 80;
    draw();
    EXPECT_COLOR(at(960, 540), kGreen);
    EXPECT_COLOR(at(764, 444), Color::black()) << "the very corner is cut off";
    EXPECT_COLOR(at(764, 540), kGreen) << "the straight edge is not";
}

TEST_F(CanvasLayerTest, TextIsDrawnInsideItsRectangle) {
    SceneObject& root = canvas("Canvas");
    // The last argument leaves out the image, so the lit pixels can come from the text alone.
    SceneObject& label = element(root, "goal", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1600, 200}}, false);
    Text& text = label.addComponent<Text>();
    text.text = "1. Help Tibble get the sausage.";
    text.fontSize = 80;
    draw();
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Skips dark pixels by their red channel, so faint edges of the letters do not count.
            if (pixels[static_cast<size_t>((y * kWidth + x) * 4)] < 128) continue;
            ++lit;
            // 1600 x 200 canvas units are 400 x 50 pixels around the centre of the target, hence
            // the 200 and 25 on either side.
            EXPECT_GE(x, 480 / 2 - 200);
            EXPECT_LT(x, 480 / 2 + 200);
            EXPECT_GE(y, 270 / 2 - 25);
            EXPECT_LT(y, 270 / 2 + 25);
        }
    }
    // The bounds above are checked just for lit pixels, so an empty picture would pass them; this
    // makes sure that text was drawn.
    EXPECT_GT(lit, 300);
    EXPECT_GT(layer.lastGraphicCount(), 0);
}

TEST_F(CanvasLayerTest, CanvasesAreDrawnOverTheWorld) {
    SceneObject& sausage = scene.createObject("sausage");
    auto& sprite = sausage.addComponent<SpriteRenderer>();
    sprite.picture = "white";
    sprite.size = {4, 4};
    sprite.color = kRed;
    sprite.sortingOrder = 1000;
    SceneObject& world = canvas("World", CanvasMode::Camera);
    image(world, "counter", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, kBlue);
    draw();
    EXPECT_COLOR(at(960, 540), kBlue) << "the camera canvas lies over even a high sorting order";
    // 150 units from the centre is outside the 100-unit counter, so the sprite shows.
    EXPECT_COLOR(at(960 + 150, 540), kRed);
}

}  // namespace
}  // namespace engine
