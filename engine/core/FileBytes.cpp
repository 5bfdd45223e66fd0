#include "engine/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

} // namespace engine
