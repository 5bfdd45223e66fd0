/*
 * Serves images from the installed platform pictures when they hold the path, and otherwise
 * decodes the file with stb_image. A platform picture comes back as a size and an id with no
 * pixels, a file as four bytes per pixel, so users of an Image have to handle both.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace engine {

namespace {

// Borrowed, never deleted here: the installer keeps the object alive until it installs another or
// nullptr.
PlatformImages* platformImages = nullptr;

}  // namespace

void setPlatformImages(PlatformImages* images) { platformImages = images; }

bool platformHoldsImage(const std::string& path) {
    Image ignored;
    return platformImages && platformImages->find(path, ignored);
}

bool loadImage(const std::string& path, Image& out) {
    if (platformImages && platformImages->find(path, out)) return true;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA, so a file without alpha still yields width * height * 4 bytes;
    // channels receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log("RENDER: cannot read image ", path, ": ", stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool readImageSize(const std::string& path, int& width, int& height) {
    if (Image held; platformImages && platformImages->find(path, held)) {
        width = held.width;
        height = held.height;
        return true;
    }
    int channels = 0;
    if (stbi_info(path.c_str(), &width, &height, &channels)) return true;
    log("RENDER: cannot read image ", path, ": ", stbi_failure_reason());
    return false;
}

} // namespace engine
