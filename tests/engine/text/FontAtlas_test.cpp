#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "tests/engine/text/TestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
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

INSTANTIATE_TEST_SUITE_P(Sizes, RasterSize,
                         testing::Values(SizeCase{std::numeric_limits<float>::quiet_NaN(), 4}, SizeCase{-3, 4},
                                         SizeCase{3, 4}, SizeCase{12.4f, 12}, SizeCase{12.6f, 13},
                                         SizeCase{39.4f, 39}, SizeCase{41, 42}, SizeCase{100, 100},
                                         SizeCase{102, 104}, SizeCase{170, 168}, SizeCase{1000, 256}));

TEST(RasterSize, StaysWithinAFewPercentOfTheDrawnSize) {
    for (float size = 8; size < 256; size += 0.37f) {
        const float error = std::fabs(static_cast<float>(FontAtlas::rasterSizeFor(size)) - size) / size;
        EXPECT_LE(error, 0.063f) << size;
    }
}

class FontAtlasTest : public testing::Test {
protected:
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
    EXPECT_EQ(atlas.glyph(regularFont(), regularFont().glyphIndex(U' '), 20).texture, 0u) << "blank glyphs take no room";
}

TEST_F(FontAtlasTest, PacksGlyphsWithoutOverlapAcrossPages) {
    constexpr int kPage = 128;
    FontAtlas atlas(device, kPage, 8);
    struct Placed {
        TextureId texture;
        int x0, y0, x1, y1;
    };
    std::vector<Placed> placed;
    for (char32_t cp = U'A'; cp <= U'z'; ++cp) {
        for (int size : {14, 22, 31}) {
            const AtlasGlyph& g = atlas.glyph(regularFont(), regularFont().glyphIndex(cp), size);
            if (g.texture == 0) continue;
            const Placed p{g.texture, static_cast<int>(std::lround(g.uvMin.x * kPage)), static_cast<int>(std::lround(g.uvMin.y * kPage)),
                           static_cast<int>(std::lround(g.uvMax.x * kPage)), static_cast<int>(std::lround(g.uvMax.y * kPage))};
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
            const bool apart = a.texture != b.texture || a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap or touch";
        }
    }
}

TEST_F(FontAtlasTest, EmptiesItselfAtTheNextFrameOncePastItsBudget) {
    LogCapture log;
    FontAtlas atlas(device, 64, 2);
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) (void)atlas.glyph(regularFont(), regularFont().glyphIndex(cp), 30);
    ASSERT_GT(atlas.pageCount(), 2);
    EXPECT_EQ(log.count("RENDER: glyph cache is over its budget of 2 pages; it is emptied at the next frame"), 1);
    atlas.beginFrame();
    EXPECT_EQ(atlas.pageCount(), 0);
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.glyph(regularFont(), regularFont().glyphIndex(U'Q'), 30).texture, 0u) << "and fills again on demand";
    atlas.beginFrame();
    EXPECT_EQ(atlas.pageCount(), 1) << "within its budget it keeps what it has";
}

}  // namespace
}  // namespace engine
