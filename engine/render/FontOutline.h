#pragma once
// Outlines for text: a glyph's coverage grown by a thickness in pixels, round at every corner, so that
// an outlined letter is drawn as one quad beneath the letter instead of copies shifted around it.

#include "engine/render/Font.h"

namespace engine {

// The coverage of everything within `thickness` pixels of the glyph's ink, its rim anti-aliased like
// the glyph's own edge. The bitmap grows on every side by the thickness rounded up, plus one pixel;
// a blank glyph or a thickness of 0 or less gives the glyph back unchanged.
[[nodiscard]] GlyphBitmap outlineGlyph(const GlyphBitmap& glyph, float thickness);

} // namespace engine
