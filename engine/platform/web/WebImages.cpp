#include "engine/platform/web/WebImages.h"

#include "engine/core/Log.h"

#include <filesystem>

extern "C" {
// The page's bitmap of a content path: its id and size, or 0 when the page holds none.
int tibble_image_find(const char* path, int* width, int* height);
int tibble_image_upload(int id);
}

namespace engine {

bool WebImages::find(const std::string& path, Image& out) {
    const std::string key = std::filesystem::path(path).lexically_normal().relative_path().string();
    int width = 0, height = 0;
    const int id = tibble_image_find(key.c_str(), &width, &height);
    if (id <= 0) return false;
    out = {width, height, {}, static_cast<uint32_t>(id)};
    return true;
}

bool WebImages::uploadToBoundTexture(uint32_t platformImage) {
    if (tibble_image_upload(static_cast<int>(platformImage))) return true;
    log("RENDER: the page no longer holds picture ", platformImage);
    return false;
}

} // namespace engine
