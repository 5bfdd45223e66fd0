#pragma once
// UTF-8 decoding for text layout. Invalid input never stops decoding: every ill-formed sequence
// (stray continuation byte, overlong form, surrogate, code point above U+10FFFF, truncated sequence)
// reads as one U+FFFD, and decoding resumes at the first byte that cannot continue it (the
// "maximal subpart" rule), so one bad byte costs exactly one replacement character.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point starting at `pos` and moves `pos` past it; `pos` must be < text.size().
[[nodiscard]] char32_t decodeUtf8(std::string_view text, size_t& pos);
// Decodes a whole text.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);
// Appends the UTF-8 form of a code point (invalid ones as U+FFFD).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
