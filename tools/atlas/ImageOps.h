#pragma once
// Pixel work of the atlas builder: fitting a glyph into a cell and converting its alpha form.

#include "tools/atlas/EmojiFont.h"

namespace atlas {

// Scales a premultiplied image down (never up) to fit a cell of `cell` x `cell` pixels, keeping its
// aspect ratio; each output pixel is the area average of the source pixels it covers.
[[nodiscard]] GlyphImage fitInto(const GlyphImage& premultiplied, int cell);
// Converts premultiplied RGBA to straight RGBA in place.
void unpremultiply(GlyphImage& image);

}  // namespace atlas
