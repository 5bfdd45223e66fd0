#include "engine/render/FontOutline.h"
#include "tests/engine/text/TestFonts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace engine {
namespace {

using test::boldFont;
using test::regularFont;

uint8_t at(const GlyphBitmap& b, int x, int y) {
    return b.coverage[static_cast<size_t>(y * b.width + x)];
}

// A bitmap of `width` x `height` pixels filled with `fill`, its top-left corner at the pen.
GlyphBitmap block(int width, int height, uint8_t fill = 255) {
    GlyphBitmap b;
    b.width = width;
    b.height = height;
    b.coverage.assign(static_cast<size_t>(width * height), fill);
    return b;
}

struct OutlineCase {
    std::string name;
    GlyphBitmap glyph;
    float thickness;
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name << " grown by " << c.thickness;
}

class OutlineOfInk : public testing::TestWithParam<OutlineCase> {};

// Distances are between pixel centres in the glyph's own pixels (x right, y down from its top-left).
TEST_P(OutlineOfInk, CoversTheInkGrownByTheThicknessAndNothingFarther) {
    const GlyphBitmap& glyph = GetParam().glyph;
    const float t = GetParam().thickness;
    const GlyphBitmap outline = outlineGlyph(glyph, t);
    ASSERT_EQ(outline.coverage.size(), static_cast<size_t>(outline.width * outline.height));
    const int mx = glyph.left - outline.left, my = outline.top - glyph.top;
    ASSERT_EQ(outline.width, glyph.width + 2 * mx);
    ASSERT_EQ(outline.height, glyph.height + 2 * my);
    ASSERT_GE(mx, std::ceil(t)) << "room for the whole thickness";

    for (int y = 0; y < outline.height; ++y) {
        for (int x = 0; x < outline.width; ++x) {
            const int gx = x - mx, gy = y - my;
            // The nearest half-covered pixel (its edge lies at or past its centre) and any inked one.
            float nearestInk = 1e9f, nearestAny = 1e9f;
            for (int qy = 0; qy < glyph.height; ++qy) {
                for (int qx = 0; qx < glyph.width; ++qx) {
                    const uint8_t c = at(glyph, qx, qy);
                    if (c == 0) continue;
                    const float d = std::hypot(static_cast<float>(gx - qx), static_cast<float>(gy - qy));
                    nearestAny = std::min(nearestAny, d);
                    if (c >= 128) nearestInk = std::min(nearestInk, d);
                }
            }
            const uint8_t c = at(outline, x, y);
            if (nearestInk <= t - 0.5f) {
                EXPECT_EQ(c, 255) << x << "," << y << " lies within the thickness";
            }
            if (nearestAny > t + 1) {
                EXPECT_EQ(c, 0) << x << "," << y << " lies beyond the thickness";
            }
            if (gx >= 0 && gy >= 0 && gx < glyph.width && gy < glyph.height) {
                EXPECT_GE(c, at(glyph, gx, gy))
                    << x << "," << y << ": the outline lies under all of the letter";
            }
        }
    }
}

GlyphBitmap letter(const Font& font, char32_t codePoint, float size, float shift = 0) {
    return font.rasterize(font.glyphIndex(codePoint), size, shift);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, OutlineOfInk,
    testing::Values(OutlineCase{"dot", block(1, 1), 3}, OutlineCase{"faintDot", block(1, 1, 40), 2},
                    OutlineCase{"bar", block(9, 2), 1.25f},
                    OutlineCase{"thinnerThanAPixel", block(3, 3), 0.25f},
                    OutlineCase{"T", letter(boldFont(), U'T', 40), 2.5f},
                    OutlineCase{"o", letter(regularFont(), U'o', 24), 1},
                    OutlineCase{"eShifted", letter(regularFont(), U'e', 31, 0.75f), 4},
                    OutlineCase{"missingBox", letter(regularFont(), 0x10FFFF, 20), 1.5f}),
    [](const auto& test) { return test.param.name; });

// The eight shifted copies outlined letters used to be drawn with left notches at every corner; the
// grown ink is a disc around a dot, the same at every angle.
TEST(OutlineGlyph, GrowsADotIntoADisc) {
    const GlyphBitmap outline = outlineGlyph(block(1, 1), 5);
    const int cx = -outline.left, cy = outline.top; // the dot's pixel
    for (int y = 0; y < outline.height; ++y) {
        for (int x = 0; x < outline.width; ++x) {
            const int dx = x - cx, dy = y - cy;
            // The same distance across the diagonal, mirrored and turned a quarter.
            EXPECT_EQ(at(outline, x, y), at(outline, cx + dy, cy + dx));
            EXPECT_EQ(at(outline, x, y), at(outline, cx - dx, cy + dy));
        }
    }
    EXPECT_EQ(at(outline, cx + 3, cy + 3), 255) << "4.2 pixels out on the diagonal, inside the disc";
    EXPECT_EQ(at(outline, cx + 5, cy + 4), 0) << "6.4 pixels out, past it";
}

// A soft edge stays as soft: the outline's rim is the letter's edge moved out by the thickness.
TEST(OutlineGlyph, MovesAnEdgeOutByTheThicknessKeepingItsSoftness) {
    GlyphBitmap glyph = block(6, 1);
    glyph.coverage[5] = 128; // the edge runs through the last pixel's centre
    const GlyphBitmap outline = outlineGlyph(glyph, 2);
    const int row = outline.top - glyph.top, edge = 5 + glyph.left - outline.left;
    EXPECT_EQ(at(outline, edge + 1, row), 255);
    EXPECT_NEAR(at(outline, edge + 2, row), 128, 2);
    EXPECT_EQ(at(outline, edge + 3, row), 0);
}

TEST(OutlineGlyph, LeavesBlankGlyphsAndNoThicknessAlone) {
    EXPECT_EQ(outlineGlyph(GlyphBitmap{}, 3).width, 0) << "a space has no outline";
    const GlyphBitmap glyph = letter(regularFont(), U'a', 20);
    for (float t : {0.0f, -1.0f, std::nanf("")}) {
        const GlyphBitmap same = outlineGlyph(glyph, t);
        EXPECT_EQ(same.coverage, glyph.coverage) << t;
        EXPECT_EQ(same.left, glyph.left) << t;
    }
}

} // namespace
} // namespace engine
