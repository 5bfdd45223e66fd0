/*
 * Reads and writes pixel packs, a fixed header followed by compressed pixels. Each read passes
 * through parseHeader, which checks the magic and the size before any pixel memory is allocated.
 * The size query stops there; full reads load the file with readPack and unpack it with
 * decompress, into a new vector or the caller's memory. Failures are logged where they are found,
 * so the callers just return false.
 */
#include "engine/render/PixelPack.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>
#include <zstd.h>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'T', 'B', 'L', 'P', 'I', 'X', '0', '1'};
// 8 bytes of magic plus two 4-byte sides: 16.
constexpr size_t kHeaderBytes = kMagic.size() + 8;
// Limits what a damaged header can ask for: 16384 * 16384 * 4 bytes is 1 GiB. It also keeps both
// sides well within int.
constexpr int kMaxSide = 16384;

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters: 00 04
// 00 00 reads as 1024.
uint32_t readLe32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void writeLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The caller must supply at least kHeaderBytes bytes. Width and height are written only on
// success.
bool parseHeader(const std::string& path, const unsigned char* header, int& width, int& height) {
    if (std::memcmp(header, kMagic.data(), kMagic.size()) != 0) {
        log("RENDER: ", path, " is not a pixel pack");
        return false;
    }
    const uint32_t w = readLe32(header + 8), h = readLe32(header + 12);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        log("RENDER: ", path, " has an impossible size ", w, "x", h);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

bool readPixelPackSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    // A file shorter than the header fails here too, since a short read sets the stream's fail
    // state.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        log("RENDER: cannot read the pixel pack ", path);
        return false;
    }
    return parseHeader(path, header.data(), width, height);
}

namespace {

// Reads the pack's file and checks its header; its compressed pixels follow kHeaderBytes.
std::optional<std::vector<uint8_t>> readPack(const std::string& path, int& width, int& height) {
    std::optional<std::vector<uint8_t>> file = readFileBytes(path);
    // Without the length check, parseHeader would read past the end and the subtraction in
    // decompress would wrap around.
    if (!file || file->size() < kHeaderBytes) {
        log("RENDER: cannot read the pixel pack ", path);
        return std::nullopt;
    }
    if (!parseHeader(path, file->data(), width, height)) return std::nullopt;
    return file;
}

bool decompress(const std::string& path, const std::vector<uint8_t>& file, uint8_t* rgba, size_t size) {
    const size_t made = ZSTD_decompress(rgba, size, file.data() + kHeaderBytes, file.size() - kHeaderBytes);
    // Data that unpacks to more than size is a zstd error, as the output has no room; data that
    // unpacks to less is caught by comparing the count.
    if (ZSTD_isError(made) || made != size) {
        log("RENDER: the pixel pack ", path, " is corrupt (",
            ZSTD_isError(made) ? ZSTD_getErrorName(made) : "too few pixels", ")");
        return false;
    }
    return true;
}

size_t bytesOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

} // namespace

bool readPixelPack(const std::string& path, Image& out) {
    int width = 0, height = 0;
    const std::optional<std::vector<uint8_t>> file = readPack(path, width, height);
    if (!file) return false;
    // Unpacked into a local vector first, so a corrupt pack leaves out as it was.
    std::vector<uint8_t> rgba(bytesOf(width, height));
    if (!decompress(path, *file, rgba.data(), rgba.size())) return false;
    out.width = width;
    out.height = height;
    out.rgba = std::move(rgba);
    return true;
}

bool readPixelPackInto(const std::string& path, int width, int height, uint8_t* rgba) {
    int packWidth = 0, packHeight = 0;
    const std::optional<std::vector<uint8_t>> file = readPack(path, packWidth, packHeight);
    if (!file) return false;
    // Checked before unpacking, because the caller's buffer is sized for its own width and height.
    // A corrupt pack may still leave that buffer partly overwritten.
    if (packWidth != width || packHeight != height) {
        log("RENDER: the pixel pack ", path, " is ", packWidth, "x", packHeight, ", not ", width, "x",
            height);
        return false;
    }
    return decompress(path, *file, rgba, bytesOf(width, height));
}

bool writePixelPack(const std::string& path, const Image& image, int level) {
    const size_t size = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // The length test also turns away an image held by the platform, whose rgba is empty.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size) {
        log("RENDER: nothing to write to ", path);
        return false;
    }
    // Reserves zstd's worst case, so incompressible pixels fit as well; the resize after
    // compression trims the unused tail.
    std::string bytes(kHeaderBytes + ZSTD_compressBound(size), '\0');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    std::memcpy(data, kMagic.data(), kMagic.size());
    writeLe32(data + 8, static_cast<uint32_t>(image.width));
    writeLe32(data + 12, static_cast<uint32_t>(image.height));
    const size_t packed =
        ZSTD_compress(data + kHeaderBytes, bytes.size() - kHeaderBytes, image.rgba.data(), size, level);
    if (ZSTD_isError(packed)) {
        log("RENDER: cannot compress ", path, ": ", ZSTD_getErrorName(packed));
        return false;
    }
    bytes.resize(kHeaderBytes + packed);
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        log("RENDER: cannot write ", path);
        return false;
    }
    return true;
}

} // namespace engine
