#pragma once
// A pixel pack: raw RGBA8 pixels compressed with zstd, the form the build writes the atlas in so
// that starting the game reads it at near memory speed (a PNG's inflate and filters cost ten times
// more). Layout: the 8 bytes "TBLPIX01", width and height as little-endian 32-bit integers, then one
// zstd frame of width * height * 4 bytes (straight alpha, rows top to bottom).

#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace engine {

// Reads only the size from a pack's header; false (and a "RENDER: ..." line) when it is not a pack.
[[nodiscard]] bool readPixelPackSize(const std::string& path, int& width, int& height);
// Reads a whole pack; false (and a "RENDER: ..." line) on a missing, short or corrupt file.
[[nodiscard]] bool readPixelPack(const std::string& path, Image& out);
// Reads a pack of width x height pixels straight into `rgba` (width * 4 bytes a row, no gaps);
// false (and a "RENDER: ..." line) as readPixelPack, or when the pack has another size.
[[nodiscard]] bool readPixelPackInto(const std::string& path, int width, int height, uint8_t* rgba);
// Writes a pack (zstd level `level`, 1..19); false (and a "RENDER: ..." line) on failure.
[[nodiscard]] bool writePixelPack(const std::string& path, const Image& image, int level = 9);

} // namespace engine
