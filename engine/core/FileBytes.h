#pragma once
// A whole file read into memory in one go: for the large binary files the engine reads at start
// (fonts, the atlas's pixels), where reading byte by byte through a stream iterator costs more than
// the decoding that follows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's bytes, or nothing when it cannot be opened or read whole (the caller logs what it was for).
[[nodiscard]] std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

} // namespace engine
