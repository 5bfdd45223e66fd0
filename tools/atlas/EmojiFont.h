#pragma once
// Renders emoji from a colour bitmap font (CBDT, e.g. Noto Color Emoji) as premultiplied RGBA
// images, the form FreeType gives and resampling needs. A picture is a code point sequence; sequences that the font draws as one glyph (keycaps,
// ZWJ sequences) are found through the font's ligature substitutions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace atlas {

struct GlyphImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // premultiplied or straight as each producer says, rows top to bottom
};

class EmojiFont {
public:
    EmojiFont();
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // Opens the font and selects its bitmap strike; false with a message in `error`.
    bool open(const std::string& path, std::string& error);
    // The glyph for a code point sequence, or 0 when the font has none.
    [[nodiscard]] uint32_t glyphFor(const std::vector<uint32_t>& codePoints) const;
    // Renders one glyph at the font's strike size; false with a message in `error`.
    bool render(uint32_t glyph, GlyphImage& out, std::string& error) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Parses "1F431", "0031 FE0F 20E3" or "1F408-200D-2B1B"; false on anything else.
[[nodiscard]] bool parseCodePoints(const std::string& text, std::vector<uint32_t>& out);

}  // namespace atlas
