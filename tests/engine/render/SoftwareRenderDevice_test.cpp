#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Shapes.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct Rgba {
    int r, g, b, a;
};

class SoftwareDevice : public ::testing::Test {
protected:
    SoftwareRenderDevice device{64, 48};
    DrawList list;
    std::vector<uint8_t> pixels;

    void SetUp() override { ASSERT_TRUE(device.ok()); }

    void frame(Color clear = {0, 0, 1, 1}) {
        device.beginFrame(clear);
        list.flush(device);
        device.endFrame();
        list.clear();
        ASSERT_TRUE(device.readPixels(pixels));
    }
    Rgba at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void quad(TextureId texture, float x0, float y0, float x1, float y1, Color color, UvRect uv = {}) {
        list.addQuad(texture, {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, uv, color);
    }
};

void expectNear(Rgba got, Rgba want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

TEST_F(SoftwareDevice, ClearsAndReadsBackTopRowFirst) {
    quad(0, 0, 0, 64, 1, {1, 0, 0, 1}); // the top row, in top-left-origin pixels
    frame({0, 1, 0, 1});
    EXPECT_EQ(device.width(), 64);
    EXPECT_EQ(device.height(), 48);
    expectNear(at(10, 0), {255, 0, 0, 255}, 0, "top row");
    expectNear(at(10, 47), {0, 255, 0, 255}, 0, "bottom row keeps the clear colour");
}

TEST_F(SoftwareDevice, BlendsStraightAlphaAndMultipliesColours) {
    // 16 x 16: left half opaque white, right half half-transparent white; UVs stay inside each half
    // (filtered sampling blends neighbouring texels).
    std::vector<uint8_t> texels(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            texels[static_cast<size_t>(y * 16 + x) * 4 + 3] = 128;
    TextureId texture = device.createTexture(16, 16, texels.data());
    ASSERT_NE(texture, 0u);
    struct Case {
        const char* what;
        TextureId texture;
        UvRect uv;
        Color color;
        Rgba expected; // over a blue clear
    };
    const Case cases[] = {
        {"untextured, half alpha", 0, {}, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
        {"texture times colour", texture, {{0.1f, 0.1f}, {0.35f, 0.9f}}, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"texture alpha times colour alpha",
         texture,
         {{0.65f, 0.1f}, {0.9f, 0.9f}},
         {1, 1, 1, 0.5f},
         {64, 64, 255, 255}},
    };
    for (const Case& c : cases) {
        quad(c.texture, 8, 8, 40, 40, c.color, c.uv);
        frame();
        expectNear(at(20, 20), c.expected, 3, c.what);
        expectNear(at(50, 20), {0, 0, 255, 255}, 0, "outside the quad");
    }
}

TEST_F(SoftwareDevice, InterpolatesVertexColours) {
    list.beginPrimitive(0);
    list.solidVertex({0, 0}, {1, 0, 0, 1});
    list.solidVertex({64, 0}, {0, 0, 1, 1});
    list.solidVertex({64, 48}, {0, 0, 1, 1});
    list.solidVertex({0, 48}, {1, 0, 0, 1});
    list.triangle(0, 1, 2);
    list.triangle(0, 2, 3);
    frame({0, 0, 0, 1});
    Rgba left = at(2, 24), middle = at(32, 24), right = at(61, 24);
    EXPECT_GT(left.r, 230);
    EXPECT_LT(right.r, 25);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
}

TEST_F(SoftwareDevice, TrianglesSharingAnEdgePaintItOnce) {
    // Translucent plain-colour pieces that tile an area without being one rectangle (a turned
    // square, a fan): blended twice, a seam would show darker; missed, it would show the clear.
    struct Case {
        const char* what;
        std::vector<Vec2> fan; // fanned from the first point
    };
    const Case cases[] = {
        {"a turned square", {{32, 4}, {52, 24}, {32, 44}, {12, 24}}},
        {"an octagon's fan", {{24, 6}, {40, 6}, {54, 18}, {54, 30}, {40, 42}, {24, 42}, {10, 30}, {10, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.beginPrimitive(0);
        for (Vec2 p : c.fan)
            list.solidVertex(p, {1, 0, 0, 0.5f});
        for (int i = 1; i + 1 < static_cast<int>(c.fan.size()); ++i)
            list.triangle(0, i, i + 1);
        frame({0, 0, 1, 1});
        int once = 0, other = 0;
        for (int y = 16; y < 32; ++y)
            for (int x = 24; x < 40; ++x) {
                const Rgba p = at(x, y);
                (std::abs(p.r - 128) <= 2 && std::abs(p.b - 127) <= 2 ? once : other) += 1;
            }
        EXPECT_EQ(other, 0) << once << " pixels blended once";
    }
}

TEST_F(SoftwareDevice, LargeQuadsOffTheTargetDrawTheirVisiblePart) {
    // Bigger than the cutting limit and mostly off the target: a plain fill, a picture copy and a
    // turned fill each paint exactly their part on the target.
    std::vector<uint8_t> texels(4096 * 4 * 4, 255);
    TextureId wide = device.createTexture(4096, 4, texels.data());
    ASSERT_NE(wide, 0u);
    quad(0, -3000, -2000, 32, 3000, {1, 0, 0, 1});
    quad(wide, 32, -2000, 5000, 24, {0, 1, 0, 1}, {{0.1f, 0.2f}, {0.9f, 0.8f}});
    list.beginPrimitive(0);
    for (Vec2 p : {Vec2{4000, -3920}, Vec2{4000, 4000}, Vec2{-3920, 4000}})
        list.solidVertex(p, {1, 1, 0, 1});
    list.triangle(0, 1, 2);
    frame({0, 0, 0, 1});
    expectNear(at(0, 0), {255, 0, 0, 255}, 0, "fill, top left");
    expectNear(at(31, 47), {255, 0, 0, 255}, 0, "fill, bottom edge");
    expectNear(at(32, 0), {0, 255, 0, 255}, 0, "picture, top");
    expectNear(at(50, 23), {0, 255, 0, 255}, 0, "picture, last row");
    expectNear(at(40, 30), {0, 0, 0, 255}, 0, "above the turned fill's edge (x + y = 80)");
    expectNear(at(63, 40), {255, 255, 0, 255}, 0, "turned fill");
}

TEST_F(SoftwareDevice, ClipRectLimitsDrawing) {
    list.pushClip({10, 5, 20, 10});
    quad(0, 0, 0, 64, 48, {1, 1, 1, 1});
    list.popClip();
    quad(0, 60, 40, 64, 48, {1, 0, 0, 1}); // after the clip: drawn unclipped
    frame();
    expectNear(at(10, 5), {255, 255, 255, 255}, 0, "first pixel inside");
    expectNear(at(29, 14), {255, 255, 255, 255}, 0, "last pixel inside");
    expectNear(at(30, 14), {0, 0, 255, 255}, 0, "right of the clip");
    expectNear(at(10, 15), {0, 0, 255, 255}, 0, "below the clip");
    expectNear(at(62, 46), {255, 0, 0, 255}, 0, "drawing after popClip is not clipped");
}

TEST_F(SoftwareDevice, UpdatesAndReusesTextures) {
    const uint8_t red[] = {255, 0, 0, 255};
    const uint8_t green[] = {0, 255, 0, 255};
    TextureId first = device.createTexture(1, 1, red);
    device.updateTexture(first, {0, 0, 1, 1}, green);
    quad(first, 0, 0, 64, 48, Color::white());
    frame();
    expectNear(at(30, 30), {0, 255, 0, 255}, 0, "updated texel");

    device.destroyTexture(first);
    TextureId second = device.createTexture(1, 1, red);
    EXPECT_EQ(second, first) << "a freed id is reused";
    EXPECT_EQ(device.createTexture(0, 0, nullptr), 0u) << "an empty texture is refused";
}

TEST_F(SoftwareDevice, SavesWhatItDrew) {
    quad(0, 16, 16, 32, 32, {1, 0.5f, 0, 1});
    frame();
    std::string path = (std::filesystem::temp_directory_path() / "tibble_render_device_test.png").string();
    ASSERT_TRUE(device.savePng(path));
    Image image;
    ASSERT_TRUE(loadImage(path, image));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_EQ(image.rgba, pixels);
    std::filesystem::remove(path);
}

TEST(SoftwareDeviceLongTriangles, PiecesOfACutPanelLeaveNoGap) {
    // The rating dialog's card: a rounded panel fanned from one corner point, in a texture as wide as
    // the atlas, so that its long triangles are cut into pieces before SDL draws them. Two pieces
    // that happen to make an exact rectangle at fractional corners came out a row short, and the
    // room showed through the card in a thin line across the middle.
    constexpr int kWidth = 1920, kHeight = 1080;
    SoftwareRenderDevice device(kWidth, kHeight);
    ASSERT_TRUE(device.ok());
    const std::vector<uint8_t> white(4096 * 4 * 4, 255);
    const TextureId texture = device.createTexture(4096, 4, white.data());
    ASSERT_NE(texture, 0u);
    DrawList list;
    list.setSolidPaint(texture, {0.5f, 0.5f}); // the device is not told: the panel is textured to it
    const Affine2 screenToPixels{{1, 0}, {0, -1}, {0, kHeight}}; // the overlays' units: y up
    const Rect card{{510, 190}, {1410, 830}};
    ShapeStyle style;
    style.fill = Color::white();
    drawRoundRect(list, screenToPixels, card, 52, style);
    device.beginFrame(Color::black());
    list.flush(device);
    device.endFrame();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(device.readPixels(pixels));
    // Inside the corners' reach and the soft edge every pixel is the panel's.
    int gaps = 0, firstX = -1, firstY = -1;
    for (int y = 250 + 54; y < 890 - 54; ++y)
        for (int x = 510 + 54; x < 1410 - 54; ++x)
            if (pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4] < 250) {
                if (gaps++ == 0) firstX = x, firstY = y;
            }
    EXPECT_EQ(gaps, 0) << "first unpainted pixel at (" << firstX << ", " << firstY << ")";
}

TEST(SoftwareDeviceFiles, UnwritablePathFailsWithALogLine) {
    SoftwareRenderDevice device(8, 8);
    device.beginFrame(Color::black());
    device.endFrame();
    EXPECT_FALSE(device.savePng("/nonexistent-dir/x.png"));
    Image image;
    EXPECT_FALSE(loadImage("/nonexistent-dir/x.png", image));
}

} // namespace
} // namespace engine
