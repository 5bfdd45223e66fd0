/*
 * Renders text objects through the scene renderer into a software device and examines the
 * resulting pixels. The fixture sets up fonts, localisation, a renderer and a camera on a black
 * background; a test adds labels, calls draw to fill the shared pixel buffer, then lit to count
 * bright pixels and find their box. lit reads what the last draw left, so draw has to come first.
 * Questions about wrapping and translation are answered by the label's layout and shown text
 * without drawing.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/LocalisationService.h"
#include "engine/services/MemoryStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A world of 19.2 x 10.8 units on a 384 x 216 target: 20 pixels per unit, the origin at (192, 108).
class TextRendererTest : public testing::Test {
protected:
    // Order matters here: the renderer holds on to the device and atlas and the localisation to
    // the store, so those are declared first and destroyed last.
    SoftwareRenderDevice device{384, 216};
    Atlas atlas;
    FontLibrary fonts;
    MemoryStore store;
    // English has no entries, so a term is shown as it is written; Russian translates "Safe".
    LocalisationService localisation{store, {{"English", {}}, {"Russian", {{"Safe", "Сейф"}}}}, "English"};
    Scene scene;
    SceneRenderer renderer{device, atlas};
    std::vector<uint8_t> pixels;

    void SetUp() override {
        // SetUp runs for each test but the component registry is global, so a static initialiser
        // registers the types once per process.
        static const bool registered = [] {
            registerRenderComponents(ComponentRegistry::global());
            ComponentRegistry::global().add<TextRenderer>("TextRenderer");
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(fonts.load(TIBBLE_CONTENT_DIR));
        scene.screen() = {384, 216};
        scene.setSystem<FontLibrary>(&fonts);
        scene.setSystem<Localisation>(&localisation);
        renderer.attach(scene);
        SceneObject& camera = scene.createObject("camera");
        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<Camera>().backgroundColor = Color::black();
    }

    void TearDown() override {
        // destroy only marks the objects; flushDestroyed then removes them, while the fixture's
        // members still exist.
        for (const auto& root : scene.roots()) root->destroy();
        scene.flushDestroyed();
    }

    TextRenderer& text(const std::string& value, Vec3 position, float size = 1) {
        SceneObject& o = scene.createObject("label");
        o.transform().setPosition(position);
        auto& t = o.addComponent<TextRenderer>();
        t.text = value;
        t.fontSize = size;
        return t;
    }

    void draw() {
        renderer.render(scene);
        // ASSERT_TRUE needs a function returning void, so the pixels go into a member instead of
        // being returned.
        ASSERT_TRUE(device.readPixels(pixels));
    }

    // Pixels brighter than half in a channel, and their bounding box.
    int lit(PixelRect& box, int channel = 0) const {
        int count = 0, x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
        for (int y = 0; y < 216; ++y) {
            for (int x = 0; x < 384; ++x) {
                // Four bytes per pixel, rows of 384: channel 0 of pixel (10, 2) is at (2 * 384 +
                // 10) * 4 = 3112.
                if (pixels[static_cast<size_t>((y * 384 + x) * 4 + channel)] < 128) continue;
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        // Both ends are inclusive, hence the + 1. With no lit pixel the start values remain and
        // the box is meaningless, so check the count before using it.
        box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        return count;
    }
};

TEST_F(TextRendererTest, DrawsCentredOnItsObjectAtItsWorldSize) {
    TextRenderer& code = text("1234", {-4, 2, 0}, 1.5f);
    draw();
    PixelRect box;
    ASSERT_GT(lit(box), 100);
    const Rect bounds = code.worldBounds();
    EXPECT_NEAR(bounds.center().x, -4, 1e-3f);
    EXPECT_NEAR(bounds.center().y, 2, 1e-3f);
    // Digits stand on the baseline and reach cap height: inside the block, most of its width.
    EXPECT_NEAR(box.x + box.width / 2.0f, 192 - 80, 3);
    // Size 1.5 is 30 pixels, so the digits must be between 18 and 36 pixels high.
    EXPECT_GT(box.height, 1.5f * 20 * 0.6f);
    EXPECT_LT(box.height, 1.5f * 20 * 1.2f);
    EXPECT_GE(box.x, 192 + bounds.min.x * 20 - 1);
    EXPECT_LE(box.x + box.width, 192 + bounds.max.x * 20 + 1);
}

TEST_F(TextRendererTest, WrapsInItsBoxAndTurnsWithItsObject) {
    TextRenderer& label = text("Tibble the cat", {0, 0, 0}, 1);
    // Five units are too narrow for the line at size 1. The height of 0 sets no limit, and layout
    // reflects the new box without a draw.
    label.boxSize = {5, 0};
    ASSERT_NE(label.layout(), nullptr);
    EXPECT_EQ(label.layout()->lines.size(), 2u);
    label.boxSize = {};
    label.transform().setEulerAngles({0, 0, 90});
    draw();
    PixelRect box;
    ASSERT_GT(lit(box), 100);
    EXPECT_GT(box.height, box.width * 2) << "a quarter turn stands the line upright";
}

TEST_F(TextRendererTest, SortsWithTheSprites) {
    TextRenderer& label = text("OOOO", {0, 0, 0}, 2);
    label.color = {1, 0, 0, 1};
    SceneObject& cover = scene.createObject("cover");
    auto& sprite = cover.addComponent<SpriteRenderer>();
    sprite.picture = "white";
    // Larger than the 19.2 x 10.8 view, so the sprite covers all of it. It is pure blue and the
    // text pure red, so channel 0 sees the text alone.
    sprite.size = {20, 12};
    sprite.color = {0, 0, 1, 1};
    label.sortingOrder = 1;
    draw();
    PixelRect box;
    EXPECT_GT(lit(box, 0), 100) << "the text is above the sprite";
    label.sortingOrder = -1;
    draw();
    EXPECT_EQ(lit(box, 0), 0) << "and below it now";
}

TEST_F(TextRendererTest, ShowsTheTranslationOfItsTerm) {
    TextRenderer& label = text("", {0, 0, 0});
    label.term = "Safe";
    EXPECT_EQ(label.shownText(), "Safe");
    localisation.setCurrentLanguage("Russian");
    // The label was not touched: it follows the language by itself.
    EXPECT_EQ(label.shownText(), "Сейф");
    ASSERT_NE(label.layout(), nullptr);
    // The layout must be rebuilt too, so its first glyph is the first letter of the Russian word.
    EXPECT_EQ(label.layout()->glyphs[0].glyph, fonts.font(FontStyle::Regular)->glyphIndex(U'С'));
}

}  // namespace
}  // namespace engine
