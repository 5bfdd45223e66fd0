/*
 * Tests the glyph cache: how drawn sizes map to raster sizes, when entries are reused, how
 * outlines relate to their glyphs, how pages are packed and when they are emptied. Reuse is
 * checked by comparing the addresses of returned references, and glyphCount() shows whether a
 * lookup added an entry. Pages may run past the budget during a frame; beginFrame() is the point
 * where the cache is cleared.
 */
#include "engine/core/Log.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/FontAtlas.h"
#include "tests/engine/text/TestFonts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using test::boldFont;
using test::regularFont;

struct SizeCase {
    float pixelsPerEm;
    int rasterSize;
};

class RasterSize : public testing::TestWithParam<SizeCase> {};

TEST_P(RasterSize, QuantisesCoarserAsTextGrows) {
    EXPECT_EQ(FontAtlas::rasterSizeFor(GetParam().pixelsPerEm), GetParam().rasterSize);
}

// NaN, negative and tiny sizes end at the floor of 4, and 1000 at the ceiling of 256. Small sizes
// round to whole pixels (12.4 to 12, 12.6 to 13), while larger ones move in wider steps: 41
// becomes 42, 102 becomes 104 and 170 becomes 168.
INSTANTIATE_TEST_SUITE_P(Sizes, RasterSize,
                         testing::Values(SizeCase{std::numeric_limits<float>::quiet_NaN(), 4},
                                         SizeCase{-3, 4}, SizeCase{3, 4}, SizeCase{12.4f, 12},
                                         SizeCase{12.6f, 13}, SizeCase{39.4f, 39}, SizeCase{41, 42},
                                         SizeCase{100, 100}, SizeCase{102, 104}, SizeCase{170, 168},
                                         SizeCase{1000, 256}));

TEST(RasterSize, StaysWithinAFewPercentOfTheDrawnSize) {
    // The bound fits rounding by half a pixel at the smallest size tried, 0.5 / 8 = 0.0625. The
    // odd step makes the sizes fall at many different fractions of a pixel.
    for (float size = 8; size < 256; size += 0.37f) {
        const float error = std::fabs(static_cast<float>(FontAtlas::rasterSizeFor(size)) - size) / size;
        EXPECT_LE(error, 0.063f) << size;
    }
}

class FontAtlasTest : public testing::Test {
protected:
    // These tests draw no frame, so the target's dimensions are of no account. Each atlas is a
    // local of its test and is gone before the device.
    SoftwareRenderDevice device{64, 64};
};

TEST_F(FontAtlasTest, RasterisesEachGlyphOncePerFontAndSize) {
    FontAtlas atlas(device);
    const int a = regularFont().glyphIndex(U'a');
    const AtlasGlyph& first = atlas.glyph(regularFont(), a, 20);
    EXPECT_NE(first.texture, 0u);
    EXPECT_EQ(&atlas.glyph(regularFont(), a, 20), &first);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    (void)atlas.glyph(regularFont(), a, 21);
    (void)atlas.glyph(boldFont(), boldFont().glyphIndex(U'a'), 20);
    EXPECT_EQ(atlas.glyphCount(), 3u);
    // Texture 0 marks a glyph with nothing to draw, which callers can skip.
    EXPECT_EQ(atlas.glyph(regularFont(), regularFont().glyphIndex(U' '), 20).texture, 0u)
        << "blank glyphs take no room";
}

// Outlines are cached beside the glyphs, one entry per glyph, size, phase and thickness (to a
// quarter of a pixel), each the glyph's bitmap grown by its thickness on every side.
TEST_F(FontAtlasTest, CachesAnOutlinePerThickness) {
    FontAtlas atlas(device);
    const int o = boldFont().glyphIndex(U'o');
    // Copied by value as the yardstick for the outlines; it is also the first of the four entries
    // counted after the loop.
    const AtlasGlyph glyph = atlas.glyph(boldFont(), o, 40, 2);
    struct ThicknessCase {
        float thickness;
        int margin; // pixels the outline grows by on each side
    };
    std::vector<const AtlasGlyph*> entries;
    // Each margin is the thickness rounded up to a whole pixel, plus one: 2.5 gives 3 + 1 = 4, and
    // 3.75 gives 4 + 1 = 5.
    for (const ThicknessCase& c : {ThicknessCase{1, 2}, ThicknessCase{2.5f, 4}, ThicknessCase{3.75f, 5}}) {
        const size_t before = atlas.glyphCount();
        const AtlasGlyph& outline = atlas.outline(boldFont(), o, 40, 2, c.thickness);
        EXPECT_EQ(atlas.glyphCount(), before + 1) << c.thickness;
        EXPECT_NE(outline.texture, 0u);
        EXPECT_EQ(outline.width, glyph.width + 2.0f * c.margin) << c.thickness;
        EXPECT_EQ(outline.height, glyph.height + 2.0f * c.margin) << c.thickness;
        EXPECT_EQ(outline.left, glyph.left - c.margin) << c.thickness;
        // Top is measured upwards from the baseline, so growing raises it, while left moves down
        // by the same margin.
        EXPECT_EQ(outline.top, glyph.top + c.margin) << c.thickness;
        EXPECT_EQ(outline.phase, 2);
        EXPECT_EQ(&atlas.outline(boldFont(), o, 40, 2, c.thickness), &outline) << "a second draw reuses it";
        // Thickness is rounded to quarters: 2.6 is 10.4 quarters, which rounds to 10 and finds the
        // 2.5 entry again.
        EXPECT_EQ(&atlas.outline(boldFont(), o, 40, 2, c.thickness + 0.1f), &outline)
            << "a quarter pixel apart";
        entries.push_back(&outline);
    }
    EXPECT_EQ(atlas.glyphCount(), 4u);
    EXPECT_NE(&atlas.outline(boldFont(), o, 40, 1, 1), entries[0]) << "another phase is another entry";
    EXPECT_NE(&atlas.outline(boldFont(), o, 41, 2, 1), entries[0]) << "and another size";
    // Counted afresh because the two lookups above added entries of their own.
    const size_t count = atlas.glyphCount();
    // A thickness of 0.1 rounds to zero quarters, and negative or NaN values are treated the same
    // way.
    for (float none : {0.0f, 0.1f, -2.0f, std::nanf("")})
        EXPECT_EQ(&atlas.outline(boldFont(), o, 40, 2, none), &atlas.glyph(boldFont(), o, 40, 2)) << none;
    EXPECT_EQ(atlas.glyphCount(), count) << "an outline too thin to see is the glyph itself";
}

TEST_F(FontAtlasTest, PacksGlyphsWithoutOverlapAcrossPages) {
    constexpr int kPage = 128;
    FontAtlas atlas(device, kPage, 8);
    struct Placed {
        TextureId texture;
        int x0, y0, x1, y1;
    };
    std::vector<Placed> placed;
    // The range also takes in the six signs between Z and a, giving 58 characters at three sizes,
    // 174 lookups in all.
    for (char32_t cp = U'A'; cp <= U'z'; ++cp) {
        for (int size : {14, 22, 31}) {
            const AtlasGlyph& g = atlas.glyph(regularFont(), regularFont().glyphIndex(cp), size);
            if (g.texture == 0) continue;
            // Turns texture coordinates back into page pixels, rounding away float error. The max
            // edge is exclusive, so x1 - x0 is the width.
            const Placed p{g.texture, static_cast<int>(std::lround(g.uvMin.x * kPage)),
                           static_cast<int>(std::lround(g.uvMin.y * kPage)),
                           static_cast<int>(std::lround(g.uvMax.x * kPage)),
                           static_cast<int>(std::lround(g.uvMax.y * kPage))};
            EXPECT_EQ(p.x1 - p.x0, static_cast<int>(g.width));
            EXPECT_EQ(p.y1 - p.y0, static_cast<int>(g.height));
            EXPECT_GE(p.x0, 1);
            EXPECT_LE(p.x1, kPage - 1);
            EXPECT_LE(p.y1, kPage - 1);
            placed.push_back(p);
        }
    }
    EXPECT_GT(atlas.pageCount(), 1) << "the glyphs do not fit one small page";
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            // With exclusive max edges, a.x1 == b.x0 would mean the two touch. The strict
            // comparison therefore demands at least one free pixel between neighbours, which keeps
            // linear filtering from mixing one glyph into the next.
            const bool apart =
                a.texture != b.texture || a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap or touch";
        }
    }
}

TEST_F(FontAtlasTest, EmptiesItselfAtTheNextFrameOncePastItsBudget) {
    LogCapture log;
    FontAtlas atlas(device, 64, 2);
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp)
        (void)atlas.glyph(regularFont(), regularFont().glyphIndex(cp), 30);
    // Going over budget neither refuses glyphs nor clears pages mid-frame, so what was handed out
    // earlier in the frame stays valid.
    ASSERT_GT(atlas.pageCount(), 2);
    EXPECT_EQ(log.count("RENDER: glyph cache is over its budget of 2 pages; it is emptied at the next frame"),
              1);
    atlas.beginFrame();
    EXPECT_EQ(atlas.pageCount(), 0);
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.glyph(regularFont(), regularFont().glyphIndex(U'Q'), 30).texture, 0u)
        << "and fills again on demand";
    // The single refilled page is within the budget of 2, so this second frame start clears
    // nothing.
    atlas.beginFrame();
    EXPECT_EQ(atlas.pageCount(), 1) << "within its budget it keeps what it has";
}

} // namespace
} // namespace engine
