#pragma once
// Text layout: UTF-8 text set in one font at one size inside a box, with alignment, word wrapping,
// explicit newlines, line spacing and optional shrinking to fit. Everything is in layout units (world
// units for texts in the world, reference pixels for interface texts) with x right and y up, so a
// layout does not depend on the pixel size the text ends up drawn at.
//
// Breaking rules: lines break at "\n" (and "\r\n"); when wrapping, a line breaks at the last space
// (which is dropped), after a hyphen, dash or slash, or at a zero-width space that fits; a word wider
// than the whole box is split between letters. Spaces at the end of a line do not count towards its
// width, so alignment sees the visible text.

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct LayoutStyle {
    float size = 1;                                           // em size in layout units
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    float lineSpacing = 1;                                    // multiple of the font's line height
    bool wrap = true;                                         // break lines at the box width
    bool autoShrink = false;                                  // shrink the size until the text fits the box
    float minSize = 0;                                        // auto-shrink floor (0: a quarter of size)
    bool operator==(const LayoutStyle&) const = default;
};

// A glyph to draw: its pen position on the baseline.
struct PlacedGlyph {
    int glyph = 0;
    Vec2 pen;
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;  // range in TextLayout::glyphs
    float left = 0;                      // x of the line's start
    float width = 0;                     // visible width (trailing spaces excluded)
    float baseline = 0;                  // y of the baseline
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only, in reading order
    std::vector<TextLine> lines;      // at least one, also for an empty text
    float size = 0;                   // the em size used (below the style's after auto-shrink)
    Rect bounds;                      // the block: widest line, first line's ascent to last line's descent
    bool fits = true;                 // false when the text overflows the box even at the final size
};

// Lays `utf8` out in `box`. A box of zero width neither wraps nor limits the width, and a zero height
// does not limit the height; alignment is still relative to the box, so a zero-size box at a point
// centres, starts or ends the text at that point.
[[nodiscard]] TextLayout layoutText(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box);
// Lays out into `out`, reusing its storage (steady frames do not allocate).
void layoutText(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box, TextLayout& out);
// The size of a text's block at `size`, wrapped to `maxWidth` (0: no wrapping).
[[nodiscard]] Vec2 measureText(const Font& font, std::string_view utf8, float size, float maxWidth = 0);

// The layout of one text component, laid out again only when its text, style, box or font changed
// (steady frames reuse it).
class CachedTextLayout {
public:
    [[nodiscard]] const TextLayout& get(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box);
    // The last layout made, or nullptr before the first.
    [[nodiscard]] const TextLayout* last() const { return font_ ? &layout_ : nullptr; }

private:
    TextLayout layout_;
    std::string text_;
    LayoutStyle style_;
    Rect box_;
    const Font* font_ = nullptr;
};

// Authored names of the alignments ("left", "center", "right"; "top", "middle", "bottom"), case-blind;
// false on anything else, leaving `out` unchanged.
[[nodiscard]] bool parseAlignment(std::string_view name, HorizontalAlignment& out);
[[nodiscard]] bool parseAlignment(std::string_view name, VerticalAlignment& out);

}  // namespace engine
