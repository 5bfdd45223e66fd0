#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/render/TextUtf8.h"

#include <cctype>

namespace engine {
namespace {

enum class Kind : uint8_t {
    Glyph,      // a visible letter
    Space,      // blank and a break opportunity that is dropped at the break
    BreakAfter, // visible, and a line may break right after it (hyphen, dash, slash)
    Newline,
};

// One code point, measured in ems.
struct Item {
    int glyph = 0;
    float advance = 0;
    float kernBefore = 0;  // kerning with the previous item on the same line
    Kind kind = Kind::Glyph;
    bool blank = false;    // nothing to draw
};

// A line as a range of items.
struct LineRange {
    size_t begin = 0, end = 0;
};

constexpr float kTabInSpaces = 4;

bool isIgnored(char32_t cp) {
    return (cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F || cp == 0x00AD || cp == 0xFEFF;
}

// Decodes and measures the text once; the result does not depend on the size.
void measureItems(const Font& font, std::string_view utf8, std::vector<Item>& items) {
    items.clear();
    const int spaceGlyph = font.glyphIndex(U' ');
    const float spaceAdvance = font.advance(spaceGlyph);
    int previousGlyph = -1;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, pos);
        if (cp == '\r' && pos < utf8.size() && utf8[pos] == '\n') continue;  // "\r\n" is one newline
        if (cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029) {
            items.push_back({0, 0, 0, Kind::Newline, true});
            previousGlyph = -1;
            continue;
        }
        if (isIgnored(cp)) continue;
        Item item;
        if (cp == '\t') {
            item = {spaceGlyph, spaceAdvance * kTabInSpaces, 0, Kind::Space, true};
        } else if (cp == 0x200B) {
            item = {spaceGlyph, 0, 0, Kind::Space, true};
        } else {
            item.glyph = font.glyphIndex(cp);
            item.advance = font.advance(item.glyph);
            const bool space = cp == ' ' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
            item.blank = space || cp == 0x00A0 || cp == 0x202F;
            if (space) item.kind = Kind::Space;
            else if (cp == '-' || cp == '/' || cp == 0x2010 || cp == 0x2013 || cp == 0x2014) item.kind = Kind::BreakAfter;
            if (previousGlyph >= 0) item.kernBefore = font.kerning(previousGlyph, item.glyph);
        }
        items.push_back(item);
        previousGlyph = item.glyph;
    }
}

// Width in ems of items [begin, end), without trailing spaces.
float rangeWidth(const std::vector<Item>& items, size_t begin, size_t end) {
    while (end > begin && items[end - 1].kind == Kind::Space) --end;
    float width = 0;
    for (size_t i = begin; i < end; ++i) width += (i == begin ? 0 : items[i].kernBefore) + items[i].advance;
    return width;
}

// Greedy line filling; `maxWidth` in ems, 0 for no wrapping. Returns whether a word wider than the
// line had to be split between letters.
bool breakLines(const std::vector<Item>& items, float maxWidth, std::vector<LineRange>& lines) {
    lines.clear();
    bool splitWord = false;
    size_t start = 0;
    while (true) {
        float x = 0;
        size_t breakEnd = 0, breakNext = 0;  // best break found on this line (0: none yet)
        size_t i = start;
        bool ended = false;
        for (; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.kind == Kind::Newline) {
                lines.push_back({start, i});
                start = i + 1;
                ended = true;
                break;
            }
            const float right = x + (i == start ? 0 : item.kernBefore) + item.advance;
            if (maxWidth > 0 && item.kind != Kind::Space && right > maxWidth && i > start) {
                if (breakNext > start) {
                    lines.push_back({start, breakEnd});
                    start = breakNext;
                } else {
                    lines.push_back({start, i});  // one word wider than the box: split it here
                    start = i;
                    splitWord = true;
                }
                while (start < items.size() && items[start].kind == Kind::Space) ++start;
                ended = true;
                break;
            }
            x = right;
            if (item.kind == Kind::Space) {
                breakEnd = i;
                breakNext = i + 1;
            } else if (item.kind == Kind::BreakAfter) {
                breakEnd = breakNext = i + 1;
            }
        }
        if (!ended) {
            lines.push_back({start, items.size()});
            return splitWord;
        }
    }
}

struct Scratch {
    std::vector<Item> items;
    std::vector<LineRange> lines;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Places the broken lines at `size` inside the box.
void place(const Font& font, const std::vector<Item>& items, const std::vector<LineRange>& ranges,
           const LayoutStyle& style, float size, const Rect& box, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = size;
    const float lineStep = font.lineHeight() * size * style.lineSpacing;
    const float ascent = font.ascent() * size, descent = font.descent() * size;
    const float blockHeight = ascent - descent + lineStep * static_cast<float>(ranges.size() - 1);
    float top = box.max.y;
    if (style.vertical == VerticalAlignment::Middle) top = box.center().y + blockHeight * 0.5f;
    else if (style.vertical == VerticalAlignment::Bottom) top = box.min.y + blockHeight;

    float minX = 0, maxX = 0;
    for (size_t n = 0; n < ranges.size(); ++n) {
        const LineRange& range = ranges[n];
        TextLine line;
        line.width = rangeWidth(items, range.begin, range.end) * size;
        line.baseline = top - ascent - lineStep * static_cast<float>(n);
        line.left = box.min.x;
        if (style.horizontal == HorizontalAlignment::Center) line.left = box.center().x - line.width * 0.5f;
        else if (style.horizontal == HorizontalAlignment::Right) line.left = box.max.x - line.width;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        float x = line.left;
        for (size_t i = range.begin; i < range.end; ++i) {
            const Item& item = items[i];
            if (i != range.begin) x += item.kernBefore * size;
            if (!item.blank) out.glyphs.push_back({item.glyph, {x, line.baseline}});
            x += item.advance * size;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        minX = n == 0 ? line.left : std::min(minX, line.left);
        maxX = n == 0 ? line.left + line.width : std::max(maxX, line.left + line.width);
        out.lines.push_back(line);
    }
    out.bounds = {{minX, top - blockHeight}, {maxX, top}};

    const Vec2 boxSize = box.size();
    constexpr float kSlack = 1e-5f;  // rounding in the sums must not count as overflow
    bool fitsWidth = true;
    if (boxSize.x > 0) {
        for (const TextLine& line : out.lines) fitsWidth = fitsWidth && line.width <= boxSize.x * (1 + kSlack) + kSlack;
    }
    const bool fitsHeight = boxSize.y <= 0 || blockHeight <= boxSize.y * (1 + kSlack) + kSlack;
    out.fits = fitsWidth && fitsHeight;
}

// Lays the text out at `size`; returns whether it fits the box with every word whole (false also
// when it fits only by splitting a word between letters).
bool layoutAt(const Font& font, const LayoutStyle& style, float size, const Rect& box, TextLayout& out) {
    Scratch& s = scratch();
    const float width = box.size().x;
    bool splitWord = breakLines(s.items, style.wrap && width > 0 && size > 0 ? width / size : 0, s.lines);
    place(font, s.items, s.lines, style, size, box, out);
    return out.fits && !splitWord;
}

}  // namespace

void layoutText(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box, TextLayout& out) {
    measureItems(font, utf8, scratch().items);
    const float size = std::max(0.0f, style.size);
    const bool whole = layoutAt(font, style, size, box, out);
    if (whole || !style.autoShrink || size <= 0) return;

    // The largest size in [floor, size] that fits; fitting is monotonic in the size for all but
    // contrived wraps, and a bisection of a dozen steps lands within 0.03 % of it. A size that keeps
    // every word whole is preferred; when even the floor must split one, plain fitting decides.
    const float floor = std::clamp(style.minSize > 0 ? style.minSize : size * 0.25f, 0.0f, size);
    const bool strict = layoutAt(font, style, floor, box, out);
    if (!out.fits) return;  // even the floor overflows: draw at the floor
    auto good = [&](float at) {
        bool keepsWords = layoutAt(font, style, at, box, out);
        return strict ? keepsWords : out.fits;
    };
    float fitting = floor, failing = size;
    for (int step = 0; step < 12; ++step) {
        const float mid = (fitting + failing) * 0.5f;
        (good(mid) ? fitting : failing) = mid;
    }
    layoutAt(font, style, fitting, box, out);
}

TextLayout layoutText(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box) {
    TextLayout out;
    layoutText(font, utf8, style, box, out);
    return out;
}

Vec2 measureText(const Font& font, std::string_view utf8, float size, float maxWidth) {
    LayoutStyle style;
    style.size = size;
    style.horizontal = HorizontalAlignment::Left;
    style.vertical = VerticalAlignment::Top;
    const TextLayout layout = layoutText(font, utf8, style, {{0, 0}, {std::max(0.0f, maxWidth), 0}});
    return layout.bounds.size();
}

const TextLayout& CachedTextLayout::get(const Font& font, std::string_view utf8, const LayoutStyle& style, const Rect& box) {
    const bool same = font_ == &font && style_ == style && box_.min == box.min && box_.max == box.max && text_ == utf8;
    if (!same) {
        layoutText(font, utf8, style, box, layout_);
        text_ = utf8;
        style_ = style;
        box_ = box;
        font_ = &font;
    }
    return layout_;
}

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

bool parseAlignment(std::string_view name, HorizontalAlignment& out) {
    if (equalsIgnoringCase(name, "left")) out = HorizontalAlignment::Left;
    else if (equalsIgnoringCase(name, "center") || equalsIgnoringCase(name, "centre")) out = HorizontalAlignment::Center;
    else if (equalsIgnoringCase(name, "right")) out = HorizontalAlignment::Right;
    else return false;
    return true;
}

bool parseAlignment(std::string_view name, VerticalAlignment& out) {
    if (equalsIgnoringCase(name, "top")) out = VerticalAlignment::Top;
    else if (equalsIgnoringCase(name, "middle") || equalsIgnoringCase(name, "center")) out = VerticalAlignment::Middle;
    else if (equalsIgnoringCase(name, "bottom")) out = VerticalAlignment::Bottom;
    else return false;
    return true;
}

}  // namespace engine
