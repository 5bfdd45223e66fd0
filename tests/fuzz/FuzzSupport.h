#pragma once
// What the fuzz targets share: the input as text, and a scratch file for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A file of this process that holds the input, for readers of files.
inline const std::filesystem::path& inputFile(std::string_view text) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tibble-fuzz-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    return file;
}

} // namespace fuzz
