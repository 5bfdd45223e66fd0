/*
 * Checks UTF-8 decoding and encoding, including ill-formed input. Decoding runs over a table of
 * byte strings and their expected code points; encoding is checked by decoding its output again,
 * so it relies on the decoder being right.
 */
#include "engine/render/TextUtf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class DecodeUtf8 : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, DecodesOrReplacesEachIllFormedSequenceOnce) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

constexpr char32_t R = kReplacementCharacter;

// E0 must be followed by A0 to BF, so in E0 80 AF no byte continues another and three replacements
// result. E2 80 is a valid beginning, so cut short it yields one. "a\x80" and "b" are separate
// literals because the hex escape would swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8,
    testing::Values(
        DecodeCase{"ascii", "Tibble 1.", U"Tibble 1."},
        DecodeCase{"two_byte_letters", "\xC3\xA7\xC3\xA3\xC3\x9F\xC4\xB1", U"\u00E7\u00E3\u00DF\u0131"},
        DecodeCase{"cyrillic", "\xD0\x81\xD1\x91\xD0\xB6", U"\u0401\u0451\u0436"},
        DecodeCase{"three_byte", "\xE2\x80\x94\xEF\xBF\xBD", U"\u2014\uFFFD"},
        DecodeCase{"four_byte", "\xF0\x9F\x90\x88!", U"\U0001F408!"},
        DecodeCase{"largest_code_point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        DecodeCase{"stray_continuation", "a\x80" "b", {U'a', R, U'b'}},
        DecodeCase{"invalid_lead_bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        DecodeCase{"overlong_two_byte", "\xC0\xAF", {R, R}},
        DecodeCase{"overlong_three_byte", "\xE0\x80\xAF", {R, R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80x", {R, R, R, U'x'}},
        DecodeCase{"above_unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        // A truncated sequence is one replacement, and the byte that broke it starts anew.
        DecodeCase{"truncated_then_ascii", "\xE2\x80(", {R, U'('}},
        DecodeCase{"truncated_at_end", "ok\xF0\x9F\x90", {U'o', U'k', R}},
        DecodeCase{"lead_interrupted_by_lead", "\xC3\xC3\xA9", {R, U'\u00E9'}},
        DecodeCase{"nul_is_a_character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

TEST(Utf8, EncodingRoundTripsEveryKindOfCodePoint) {
    // Covers encoded lengths of one to four bytes, up to the largest code point.
    const std::u32string text = U"A\u00E9\u0416\u20AC\U0001F600\U0010FFFF";
    std::string bytes;
    for (char32_t cp : text) appendUtf8(bytes, cp);
    EXPECT_EQ(decodeUtf8(bytes), text);
}

TEST(Utf8, EncodingReplacesValuesThatAreNotCharacters) {
    std::string bytes;
    // A surrogate and a value past U+10FFFF each become one replacement character.
    appendUtf8(bytes, 0xD800);
    appendUtf8(bytes, 0x110000);
    EXPECT_EQ(decodeUtf8(bytes), (std::u32string{R, R}));
}

}  // namespace
}  // namespace engine
