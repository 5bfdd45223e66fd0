#pragma once
// RGBA8 images on disk (PNG). Image.cpp holds the program's one copy of the stb_image implementation
// (other modules include the header without defining it); PngWrite.cpp writes PNGs through zlib.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Loads a PNG (or any format stb_image reads) as RGBA8; false (and a "RENDER: ..." line) on failure.
[[nodiscard]] bool loadImage(const std::string& path, Image& out);
// Reads only the size of a PNG from its header; false (and a "RENDER: ..." line) on failure.
[[nodiscard]] bool readImageSize(const std::string& path, int& width, int& height);
// Writes RGBA8 pixels as a PNG file; false (and a "RENDER: ..." line) on failure.
// Screenshots use zlib's fastest level: a 1080p frame is written in a few milliseconds.
[[nodiscard]] bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine
