/*
 * Converts between UTF-8 bytes and code points. The lead byte fixes the length of a sequence and
 * the range of its second byte, and each further byte adds six bits to the value. The whole-text
 * form repeats the single-step form, and it ends because every step consumes at least the lead
 * byte.
 */
#include "engine/render/TextUtf8.h"

namespace engine {
namespace {

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte of a sequence must fall in, which rules out overlong forms,
// surrogates and values beyond U+10FFFF without decoding them first.
struct SecondByteRange {
    unsigned char low = 0x80, high = 0xBF;
};

// E0 80 would spell a value below 0x800 in three bytes, so after E0 the second byte starts at A0;
// ED A0 would begin the surrogates at U+D800, so after ED it stops at 9F.
constexpr SecondByteRange secondByteRange(unsigned char lead) {
    switch (lead) {
        case 0xE0: return {0xA0, 0xBF};
        case 0xED: return {0x80, 0x9F};
        case 0xF0: return {0x90, 0xBF};
        case 0xF4: return {0x80, 0x8F};
        default: return {};
    }
}

}  // namespace

char32_t decodeUtf8(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;

    int length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return kReplacementCharacter;  // continuation byte, C0/C1 overlong lead, or F5..FF
    }

    const SecondByteRange range = secondByteRange(lead);
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const auto b = static_cast<unsigned char>(text[pos]);
        const bool fits = i == 1 ? (b >= range.low && b <= range.high) : isContinuation(b);
        if (!fits) return kReplacementCharacter;  // the offending byte starts the next character
        // For E2 82 AC the lead gives 0x2, the second byte makes it 0x82 and the third 0x20AC.
        value = (value << 6) | (b & 0x3F);
        ++pos;
    }
    return value;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound on the result's
    // length.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(decodeUtf8(text, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so an invalid value comes out as the three bytes EF BF
    // BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
