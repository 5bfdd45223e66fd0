#include "engine/render/TextDraw.h"

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

#include <cmath>

namespace engine {
namespace {

// The pen's offset from the whole pixel left of it, in cache phases. `pixelsPerRaster` is the screen
// pixels one raster pixel covers.
int penPhase(float penX, float pixelsPerRaster) {
    const float fraction = (penX - std::floor(penX)) / pixelsPerRaster;
    return static_cast<int>(std::lround(fraction * FontAtlas::kSubpixelPhases)) % FontAtlas::kSubpixelPhases;
}

// Adds a quad per glyph of the layout, shifted by `offset` layout units; with an `outlineEms` above 0,
// the glyphs' outlines that many ems thick instead of the glyphs.
void drawGlyphs(DrawList& list, const Affine2& toPixels, const TextLayout& layout, const Font& font,
                FontAtlas& atlas, Color color, Vec2 offset, float outlineEms = 0) {
    const int rasterSize = FontAtlas::rasterSizeFor(textPixelsPerEm(toPixels, layout));
    const float outlinePixels = outlineEms * static_cast<float>(rasterSize);
    const float unitsPerRasterPixel = layout.size / static_cast<float>(rasterSize);
    // Unturned text snaps each glyph to whole pixels (crisp, and pixel-exact at its raster size) and
    // takes the rest of its pen's fraction from a glyph rasterised at that sub-pixel phase.
    const bool snapped = toPixels.axisX.y == 0 && toPixels.axisY.x == 0;
    const bool phased = snapped && toPixels.axisX.x > 0; // a mirrored text keeps whole pixels only
    const float pixelsPerRaster = toPixels.applyVector({unitsPerRasterPixel, 0}).length();
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Vec2 pen = placed.pen + offset;
        const float penX = toPixels.apply(pen).x;
        const int phase = phased ? penPhase(penX, pixelsPerRaster) : 0;
        const AtlasGlyph& glyph = atlas.outline(font, placed.glyph, rasterSize, phase, outlinePixels);
        if (glyph.texture == 0) continue;
        const Vec2 topLeft = pen + Vec2{glyph.left, glyph.top} * unitsPerRasterPixel;
        const Vec2 across = toPixels.applyVector({glyph.width * unitsPerRasterPixel, 0});
        const Vec2 down = toPixels.applyVector({0, -glyph.height * unitsPerRasterPixel});
        Vec2 corner = toPixels.apply(topLeft);
        if (snapped) {
            const float carried = static_cast<float>(phase) / FontAtlas::kSubpixelPhases * pixelsPerRaster;
            corner = {std::round(corner.x - carried), std::round(corner.y)};
        }
        list.addQuad(glyph.texture, {corner, corner + across, corner + across + down, corner + down},
                     {glyph.uvMin, glyph.uvMax}, color);
    }
}

} // namespace

float textPixelsPerEm(const Affine2& toPixels, const TextLayout& layout) {
    return layout.size * toPixels.applyVector({0, 1}).length();
}

void drawText(DrawList& list, const Affine2& toPixels, const TextLayout& layout, const Font& font,
              FontAtlas& atlas, Color color, const TextEffect& effect) {
    if (layout.glyphs.empty() || layout.size <= 0 || color.a <= 0) return;
    const float d = effect.distance * layout.size;
    const Color effectColor = effect.color.withAlpha(effect.color.a * color.a);
    if (effect.kind == TextEffect::Kind::Shadow) {
        drawGlyphs(list, toPixels, layout, font, atlas, effectColor, {d, -d});
    } else if (effect.kind == TextEffect::Kind::Outline) {
        // One grown copy of each letter beneath it, rasterised once and cached like the letters.
        drawGlyphs(list, toPixels, layout, font, atlas, effectColor, {}, effect.distance);
    }
    drawGlyphs(list, toPixels, layout, font, atlas, color, {});
    atlas.upload();
}

} // namespace engine
