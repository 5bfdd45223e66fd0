/*
 * Reads a file in 64 KiB chunks into a byte vector or a string through one shared template.
 */
#include "engine/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

template <class Contents>
std::optional<Contents> readWhole(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    Contents contents;
    char chunk[1 << 16];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        contents.insert(contents.end(), chunk, chunk + got);
    // fread returns 0 at the end of the file and on an error alike, so without this check a
    // partial read would pass for the whole file.
    if (std::ferror(file.get())) return std::nullopt;
    return contents;
}

} // namespace

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
    return readWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> readFileText(const std::string& path) {
    return readWhole<std::string>(path);
}

} // namespace engine
