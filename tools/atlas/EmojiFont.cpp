/*
 * Turns a text of hexadecimal code points into one glyph number, and that glyph into RGBA pixels,
 * with FreeType reading the font. The calls have an order: open must succeed before glyphFor or
 * render, since both use the face it loads and glyphFor also needs the ligatures it builds. A
 * result of 0 from glyphFor means no single glyph draws the sequence. parseCodePoints stands apart
 * and touches no font.
 */
#include "tools/atlas/EmojiFont.h"

#include "tools/atlas/Ligatures.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <optional>
#include <sstream>

namespace atlas {

struct EmojiFont::State {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::optional<Ligatures> ligatures;
};

EmojiFont::EmojiFont() : state_(std::make_unique<State>()) {}

// The face goes before the library, because FT_Done_FreeType also destroys the faces still open in
// it and would leave this handle dangling.
EmojiFont::~EmojiFont() {
    if (state_->face) FT_Done_Face(state_->face);
    if (state_->library) FT_Done_FreeType(state_->library);
}

bool EmojiFont::open(const std::string& path, std::string& error) {
    if (FT_Init_FreeType(&state_->library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(state_->library, path.c_str(), 0, &state_->face) != 0) {
        error = "cannot open the emoji font " + path;
        return false;
    }
    FT_Face face = state_->face;
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
        error = path + " has no bitmap strike: a colour bitmap emoji font is needed";
        return false;
    }
    // The first call, with no buffer, only asks for the table's length. A font without the table
    // is no error: the ligatures are then built from empty data, and single code points still
    // work.
    FT_ULong length = 0;
    std::vector<uint8_t> gsub;
    if (FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, nullptr, &length) == 0 && length > 0) {
        gsub.resize(length);
        if (FT_Load_Sfnt_Table(face, TTAG_GSUB, 0, gsub.data(), &length) != 0) gsub.clear();
    }
    state_->ligatures.emplace(std::move(gsub));
    return true;
}

uint32_t EmojiFont::glyphFor(const std::vector<uint32_t>& codePoints) const {
    constexpr uint32_t kEmojiPresentation = 0xFE0F;
    // Try the sequence as written, then without presentation selectors (fonts differ in which
    // form their ligatures list).
    for (bool keepSelectors : {true, false}) {
        std::vector<uint16_t> glyphs;
        bool complete = true;
        for (uint32_t cp : codePoints) {
            if (cp == kEmojiPresentation && !keepSelectors) continue;
            FT_UInt g = FT_Get_Char_Index(state_->face, cp);
            // Glyph 0 is FreeType's answer for an unmapped code point. For 0031 FE0F 20E3 in a
            // font that maps no FE0F, the first pass stops here and the second tries 0031 20E3.
            if (g == 0) { complete = false; break; }
            glyphs.push_back(static_cast<uint16_t>(g));
        }
        if (!complete || glyphs.empty()) continue;
        if (glyphs.size() > 1) state_->ligatures->apply(glyphs);
        if (glyphs.size() == 1) return glyphs[0];
    }
    return 0;
}

bool EmojiFont::render(uint32_t glyph, GlyphImage& out, std::string& error) const {
    FT_Face face = state_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) {
        error = "cannot load glyph " + std::to_string(glyph);
        return false;
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        error = "cannot render glyph " + std::to_string(glyph);
        return false;
    }
    // This bitmap belongs to the face and the next glyph load overwrites it, so the pixels are
    // copied out.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        error = "glyph " + std::to_string(glyph) + " is not a colour bitmap";
        return false;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows lie pitch bytes apart, which may be more than width * 4.
        const uint8_t* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4;
        for (int x = 0; x < out.width; ++x, dst += 4) {
            const uint8_t* px = row + 4 * x;
            // FreeType stores blue, green, red, alpha, so the first and third bytes change places.
            dst[0] = px[2];
            dst[1] = px[1];
            dst[2] = px[0];
            dst[3] = px[3];
        }
    }
    return true;
}

bool parseCodePoints(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    std::string normalised = text;
    for (char& c : normalised)
        if (c == '-' || c == '_' || c == ',') c = ' ';
    std::istringstream words(normalised);
    std::string word;
    while (words >> word) {
        if (word.size() > 2 && (word.rfind("U+", 0) == 0 || word.rfind("u+", 0) == 0)) word = word.substr(2);
        // Six digits give at most 0xFFFFFF, so value cannot overflow; 110000 passes here and fails
        // the range check below.
        if (word.empty() || word.size() > 6) return false;
        uint32_t value = 0;
        for (char c : word) {
            int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        if (value > 0x10FFFF) return false;
        out.push_back(value);
    }
    return !out.empty();
}

}  // namespace atlas
