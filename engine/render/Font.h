#pragma once
// A TrueType face (DejaVu Sans and its bold) read with stb_truetype. Metrics are in ems: multiply by
// the font size to get layout units, so layout never depends on the pixel size text is drawn at.
// Glyph bitmaps are rasterised on request at a pixel em size (the glyph cache asks for them).
// A code point the face lacks has glyph index 0, which every font draws as the same hollow box
// (advance and bitmap below), whatever the face's own .notdef looks like: missing letters show,
// and never stop a text.

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// An 8-bit coverage bitmap of one glyph, rows top to bottom.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0; // pixels from the pen position to the bitmap's left edge
    int top = 0;  // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> coverage;
};

// Glyph index of a code point the face does not have.
inline constexpr int kMissingGlyph = 0;

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a font file; nullptr and a "RENDER: ..." log line when it is missing or not a font.
    [[nodiscard]] static std::unique_ptr<Font> loadFile(const std::string& path);
    // Reads a font from bytes (kept by the font); `name` is used in log lines.
    [[nodiscard]] static std::unique_ptr<Font> loadMemory(std::vector<uint8_t> bytes, std::string name);

    [[nodiscard]] const std::string& name() const { return name_; }

    // The glyph of a code point; 0 when the face has none.
    [[nodiscard]] int glyphIndex(char32_t codePoint) const;
    [[nodiscard]] bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }

    // Vertical metrics in ems: ascent above the baseline (positive), descent below it (negative).
    [[nodiscard]] float ascent() const { return ascent_; }
    [[nodiscard]] float descent() const { return descent_; }
    [[nodiscard]] float lineGap() const { return lineGap_; }
    // Distance between two baselines at line spacing 1.
    [[nodiscard]] float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // Horizontal advance of a glyph in ems (kMissingGlyph: the box's advance).
    [[nodiscard]] float advance(int glyph) const;
    // Kerning adjustment between two consecutive glyphs in ems (usually negative or 0).
    [[nodiscard]] float kerning(int left, int right) const;
    // The box around a glyph's ink in ems from its pen (x right, y up); empty for blank glyphs.
    [[nodiscard]] Rect inkBox(int glyph) const;

    // Rasterises a glyph at `pixelsPerEm` with its pen `shiftX` pixels (0 to 1) right of a whole
    // pixel; an empty bitmap for blank glyphs such as the space, a hollow box for kMissingGlyph.
    [[nodiscard]] GlyphBitmap rasterize(int glyph, float pixelsPerEm, float shiftX = 0) const;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::string name);

    std::unique_ptr<Face> face_;
    std::string name_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    // Lookups repeat for every frame of every text; main thread only.
    mutable std::unordered_map<char32_t, int> glyphOfCodePoint_;
    mutable std::unordered_map<uint64_t, float> kerningOfPair_;
};

} // namespace engine
