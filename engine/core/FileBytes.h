#pragma once
// A whole file read into memory in one go, as bytes (fonts, the atlas's pixels) or as text
// (templates, language files): one reader for every file the engine takes whole, where reading
// byte by byte through a stream iterator cost more than the decoding that followed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's contents, or nothing when it cannot be opened or read whole (the caller logs what it
// was for).
[[nodiscard]] std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);
[[nodiscard]] std::optional<std::string> readFileText(const std::string& path);

} // namespace engine
