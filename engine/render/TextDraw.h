#pragma once
// Draws a TextLayout into a DrawList as textured quads from the glyph cache. The map from layout
// units to pixels may rotate and scale, so the same layout serves world texts and interface texts.
// Glyphs are rasterised at the size they cover on screen, and unrotated text snaps each glyph to whole
// pixels, so text drawn at its raster size is pixel-exact; the pen's fraction of a pixel is kept by
// a glyph rasterised at that quarter-pixel phase, so letters keep their spacing.

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

class DrawList;
class Font;
class FontAtlas;
struct TextLayout;

// Legibility over pictures: a drop shadow or an outline drawn beneath the letters.
struct TextEffect {
    enum class Kind { None, Shadow, Outline };
    Kind kind = Kind::None;
    Color color{0, 0, 0, 0.6f};
    float distance = 0.06f; // ems: shadow offset (down and right) or outline thickness
};

// Adds the effect's quads (if any), then the letters in `color`; uploads newly cached glyphs.
void drawText(DrawList& list, const Affine2& toPixels, const TextLayout& layout, const Font& font,
              FontAtlas& atlas, Color color, const TextEffect& effect = {});
// The pixel em size glyphs are rasterised at for a layout drawn through `toPixels`.
[[nodiscard]] float textPixelsPerEm(const Affine2& toPixels, const TextLayout& layout);

} // namespace engine
