#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextDraw.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/text/TestFonts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::regularFont;

constexpr int kWidth = 320, kHeight = 160;

// Draws text into a software target and reads the frame back. Layout units are pixels with y up
// from the bottom-left corner, mapped to the device's top-left pixels.
class TextDrawTest : public testing::Test {
protected:
    SoftwareRenderDevice device{kWidth, kHeight};
    FontAtlas atlas{device};
    DrawList list;
    std::vector<uint8_t> pixels;

    static Affine2 pixelsUp() { return {{1, 0}, {0, -1}, {0, static_cast<float>(kHeight)}}; }

    TextLayout layout(const char* text, float size) {
        LayoutStyle style;
        style.size = size;
        return layoutText(regularFont(), text, style, {{0, 0}, {kWidth, kHeight}});
    }

    void render(const TextLayout& text, Color color, const TextEffect& effect = {}, Affine2 map = pixelsUp(),
                Color background = Color::black()) {
        list.clear();
        drawText(list, map, text, regularFont(), atlas, color, effect);
        device.beginFrame(background);
        list.flush(device);
        device.endFrame();
        ASSERT_TRUE(device.readPixels(pixels));
    }

    [[nodiscard]] const uint8_t* at(int x, int y) const {
        return &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
    }

    // Pixels whose red channel passes `threshold`, and their bounding box in device pixels.
    int litPixels(int threshold, PixelRect* box = nullptr, int channel = 0) const {
        int count = 0, x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (at(x, y)[channel] <= threshold) continue;
                ++count;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        if (box) *box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        return count;
    }
};

TEST_F(TextDrawTest, DrawsTheLettersInsideTheirLaidOutBlock) {
    const TextLayout text = layout("Tibble", 40);
    render(text, Color::white());
    PixelRect box;
    ASSERT_GT(litPixels(128, &box), 200);
    // The block spans ascent to descent; the letters sit within it, and most of its width.
    const float top = kHeight - text.bounds.max.y, bottom = kHeight - text.bounds.min.y;
    EXPECT_GE(box.y, std::floor(top) - 1);
    EXPECT_LE(box.y + box.height, std::ceil(bottom) + 1);
    EXPECT_GE(box.x, std::floor(text.bounds.min.x) - 1);
    EXPECT_LE(box.x + box.width, std::ceil(text.bounds.max.x) + 1);
    EXPECT_GT(box.width, text.bounds.size().x * 0.85f);
}

TEST_F(TextDrawTest, TextDrawnAtItsRasterSizeIsPixelExact) {
    const Font& font = regularFont();
    TextLayout text;
    text.size = 40;
    text.glyphs.push_back({font.glyphIndex(U'R'), {100, 60}});
    render(text, Color::white());
    const GlyphBitmap bitmap = font.rasterize(font.glyphIndex(U'R'), 40);
    const int left = 100 + bitmap.left, top = kHeight - 60 - bitmap.top;
    int worst = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const int expected = bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)];
            worst = std::max(worst, std::abs(at(left + x, top + y)[0] - expected));
        }
    }
    EXPECT_LE(worst, 3) << "each device pixel shows exactly one glyph pixel";
}

TEST_F(TextDrawTest, TintsTheLettersWithTheColour) {
    render(layout("Sausage", 36), Color{1, 0, 0, 1});
    EXPECT_GT(litPixels(200, nullptr, 0), 100) << "red";
    EXPECT_EQ(litPixels(40, nullptr, 1), 0) << "no green";
    EXPECT_EQ(litPixels(40, nullptr, 2), 0) << "no blue";
}

TEST_F(TextDrawTest, DrawsAShadowBelowAndRightOfTheLetters) {
    const TextLayout text = layout("I", 80);
    TextEffect shadow;
    shadow.kind = TextEffect::Kind::Shadow;
    shadow.color = {0, 0, 1, 1};
    shadow.distance = 0.1f; // 8 pixels at this size
    render(text, {1, 0, 0, 1}, shadow);
    PixelRect letter, cast;
    ASSERT_GT(litPixels(200, &letter, 0), 100);
    ASSERT_GT(litPixels(200, &cast, 2), 100);
    EXPECT_NEAR(cast.x - letter.x, 8, 1);
    EXPECT_NEAR(cast.y - letter.y, 8, 1);
}

TEST_F(TextDrawTest, OutlinesTheLettersOnEverySide) {
    const TextLayout text = layout("O", 80);
    TextEffect outline;
    outline.kind = TextEffect::Kind::Outline;
    outline.color = {0, 0, 1, 1};
    outline.distance = 0.05f; // 4 pixels
    render(text, {1, 0, 0, 1}, outline);
    PixelRect letter, ring;
    ASSERT_GT(litPixels(200, &letter, 0), 100);
    ASSERT_GT(litPixels(200, &ring, 2), 100);
    EXPECT_NEAR(letter.x - ring.x, 4, 1);
    EXPECT_NEAR(letter.y - ring.y, 4, 1);
    EXPECT_NEAR(ring.x + ring.width - (letter.x + letter.width), 4, 1);
    EXPECT_NEAR(ring.y + ring.height - (letter.y + letter.height), 4, 1);
}

TEST_F(TextDrawTest, OutlinesEachLetterWithOneQuadBeneathIt) {
    const TextLayout text = layout("Tibble", 60);
    TextEffect outline;
    outline.kind = TextEffect::Kind::Outline;
    outline.distance = 0.05f;
    list.clear();
    drawText(list, pixelsUp(), text, regularFont(), atlas, Color::white(), outline);
    EXPECT_EQ(list.triangleCount(), 2 * 2 * static_cast<int>(text.glyphs.size()));
    const size_t cached = atlas.glyphCount();
    list.clear();
    drawText(list, pixelsUp(), text, regularFont(), atlas, Color::white(), outline);
    EXPECT_EQ(atlas.glyphCount(), cached) << "the next frame draws from the cache";
}

TEST_F(TextDrawTest, RotatedTextTurnsItsBlock) {
    const TextLayout text = layout("Tibble", 30); // centred in the target
    const Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
    // A quarter turn about the target's centre: the wide block becomes a tall one.
    const Affine2 turn = Affine2::translation({centre.x, centre.y}) * Affine2::rotation(90) *
                         Affine2::translation({-centre.x, -centre.y});
    render(text, Color::white(), {}, pixelsUp() * turn);
    PixelRect box;
    ASSERT_GT(litPixels(128, &box), 100);
    EXPECT_GT(box.height, box.width * 2);
    EXPECT_NEAR(box.x + box.width / 2.0f, centre.x, 6);
    EXPECT_NEAR(box.y + box.height / 2.0f, centre.y, 6);
}

TEST_F(TextDrawTest, RasterisesForTheSizeOnScreen) {
    TextLayout text = layout("a", 2); // 2 units tall, drawn 25 times larger
    text.glyphs[0].pen = {4, 2};      // on a whole pixel: the glyph of phase 0
    const Affine2 zoom = pixelsUp() * Affine2::scale({25, 25});
    EXPECT_FLOAT_EQ(textPixelsPerEm(zoom, text), 50);
    render(text, Color::white(), {}, zoom);
    const AtlasGlyph& cached = atlas.glyph(regularFont(), regularFont().glyphIndex(U'a'), 50);
    EXPECT_EQ(atlas.glyphCount(), 1u) << "the only glyph cached is the one at 50 pixels";
    EXPECT_GT(cached.height, 20);
}

// Letters keep the font's spacing on screen: the ink of each letter of a word sits where the layout
// put its pen, so the distance between two neighbours is the font's own. Snapping every glyph to the
// nearest whole pixel moved neighbours up to a pixel apart ("Españo l" at label sizes). Measured by
// the coverage-weighted centre of each letter's ink (the letters of these words never share a column),
// at sizes drawn at their raster size in both faces, over pens at every fraction of a pixel.
struct SpacingCase {
    const char* word;
    bool bold;
};

class LetterSpacing : public testing::TestWithParam<SpacingCase> {};

TEST_P(LetterSpacing, NeighboursStandWhereTheFontPutsThem) {
    const Font& font = GetParam().bold ? test::boldFont() : regularFont();
    constexpr int kW = 900, kH = 140;
    const Affine2 toPixels{{1, 0}, {0, -1}, {0, static_cast<float>(kH)}};
    float worst = 0;
    std::string where;
    for (const float size : {28.0f, 31.0f, 38.0f, 46.0f, 52.0f, 64.0f, 80.0f}) {
        for (const float start : {10.0f, 10.3f, 10.55f, 10.8f}) {
            SoftwareRenderDevice device{kW, kH};
            FontAtlas atlas{device};
            DrawList list;
            LayoutStyle style;
            style.size = size;
            style.horizontal = HorizontalAlignment::Left;
            const TextLayout text = layoutText(font, GetParam().word, style, {{start, 0}, {kW, kH}});
            drawText(list, toPixels, text, font, atlas, Color::white());
            device.beginFrame(Color::black());
            list.flush(device);
            device.endFrame();
            std::vector<uint8_t> pixels;
            ASSERT_TRUE(device.readPixels(pixels));

            // The ink of each column, then each run of inked columns as one letter's centre.
            std::vector<double> centres;
            double mass = 0, moment = 0;
            for (int x = 0; x < kW; ++x) {
                double ink = 0;
                for (int y = 0; y < kH; ++y)
                    ink += pixels[static_cast<size_t>((y * kW + x) * 4)] / 255.0;
                if (ink > 0.01) {
                    mass += ink;
                    moment += ink * (x + 0.5);
                } else if (mass > 0) {
                    centres.push_back(moment / mass);
                    mass = moment = 0;
                }
            }
            ASSERT_EQ(centres.size(), text.glyphs.size()) << GetParam().word << " at " << size;

            // Where each centre belongs: the pen plus the centre of the glyph's ink in a fine raster.
            double previousError = 0;
            for (size_t i = 0; i < centres.size(); ++i) {
                constexpr float kFine = 400;
                const GlyphBitmap fine = font.rasterize(text.glyphs[i].glyph, kFine);
                double inkSum = 0, inkMoment = 0;
                for (int y = 0; y < fine.height; ++y)
                    for (int x = 0; x < fine.width; ++x) {
                        const double c = fine.coverage[static_cast<size_t>(y * fine.width + x)] / 255.0;
                        inkSum += c;
                        inkMoment += c * (x + 0.5);
                    }
                const double expected =
                    text.glyphs[i].pen.x + (fine.left + inkMoment / inkSum) / kFine * size;
                const double error = centres[i] - expected;
                if (i > 0 && std::abs(error - previousError) > std::abs(worst)) {
                    worst = static_cast<float>(error - previousError);
                    where = "letters " + std::to_string(i - 1) + " and " + std::to_string(i) + " at size " +
                            std::to_string(size) + ", pen " + std::to_string(start);
                }
                previousError = error;
            }
        }
    }
    EXPECT_LT(std::abs(worst), 0.5f) << GetParam().word << ": " << worst
                                     << " px off the font's spacing between " << where;
}

INSTANTIATE_TEST_SUITE_P(Words, LetterSpacing,
                         testing::Values(SpacingCase{"Español", false}, SpacingCase{"Español", true},
                                         SpacingCase{"Indonesia", false}, SpacingCase{"Русский", false},
                                         SpacingCase{"Bahasa", true}),
                         [](const testing::TestParamInfo<SpacingCase>& param) {
                             return std::to_string(param.index) + (param.param.bold ? "Bold" : "Regular");
                         });

} // namespace
} // namespace engine
