#pragma once
// RGBA8 images on disk (PNG). Image.cpp holds the program's one copy of the stb_image implementation
// (other modules include the header without defining it); PngWrite.cpp writes PNGs through zlib.
// A platform with a picture decoder of its own (the browser's, which decodes while the page loads
// and hands the picture to the GPU without it ever entering the game's memory) installs a
// PlatformImages; loadImage and readImageSize ask it first.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
    // Non-zero: the platform holds the pixels (rgba is empty) and its render device uploads them
    // (RenderDevice::createImageTexture).
    uint32_t platformImage = 0;
};

// Pictures the platform holds, decoded outside the game's memory.
class PlatformImages {
public:
    virtual ~PlatformImages() = default;
    // The picture at `path` as an Image of its size and platformImage id, without pixels; false when
    // the platform does not hold it (any more).
    [[nodiscard]] virtual bool find(const std::string& path, Image& out) = 0;
};

// Installs the platform's pictures (nullptr: none, every image is read from its file).
void setPlatformImages(PlatformImages* images);
// True when the installed platform pictures hold `path`.
[[nodiscard]] bool platformHoldsImage(const std::string& path);

// Loads a PNG (or any format stb_image reads) as RGBA8, or the platform's picture of that path;
// false (and a "RENDER: ..." line) on failure.
[[nodiscard]] bool loadImage(const std::string& path, Image& out);
// Reads only the size of a PNG from its header; false (and a "RENDER: ..." line) on failure.
[[nodiscard]] bool readImageSize(const std::string& path, int& width, int& height);
// Writes RGBA8 pixels as a PNG file; false (and a "RENDER: ..." line) on failure.
// Screenshots use zlib's fastest level: a 1080p frame is written in a few milliseconds.
[[nodiscard]] bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine
