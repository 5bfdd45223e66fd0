// Writes PNG files through the system's zlib at its fastest level: screenshots, contact sheets and
// the level tests' pictures are written often, and a 1080p frame must not cost more than drawing it.
// Each row is filtered with "up" (the difference to the row above), which suits the game's large
// flat areas and gradients and keeps the files close to a slower adaptive writer's.
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>
#include <zlib.h>

namespace engine {
namespace {

constexpr uint8_t kFilterUp = 2;

uint32_t crcOf(const uint8_t* type, const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, type, 4);
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    putBigEndian(out, static_cast<uint32_t>(size));
    const auto* typeBytes = reinterpret_cast<const uint8_t*>(type);
    out.insert(out.end(), typeBytes, typeBytes + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian(out, crcOf(typeBytes, data, size));
}

// The filtered rows, compressed as one zlib stream; empty when zlib fails.
std::vector<uint8_t> compressedRows(int width, int height, const uint8_t* rgba) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return {};
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>((rowBytes + 1) * height)));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    std::vector<uint8_t> row(rowBytes + 1);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const uint8_t* current = rgba + rowBytes * static_cast<size_t>(y);
        row[0] = kFilterUp;
        if (y == 0) {
            std::copy(current, current + rowBytes, row.begin() + 1);
        } else {
            const uint8_t* above = current - rowBytes;
            for (size_t i = 0; i < rowBytes; ++i)
                row[i + 1] = static_cast<uint8_t>(current[i] - above[i]);
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int result = deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
        ok = y + 1 == height ? result == Z_STREAM_END : result == Z_OK;
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ok ? out : std::vector<uint8_t>{};
}

} // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        log("RENDER: nothing to write to ", path);
        return false;
    }
    const std::vector<uint8_t> pixels = compressedRows(width, height, rgba);
    if (pixels.empty()) {
        log("RENDER: cannot compress ", path);
        return false;
    }
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", pixels.data(), pixels.size());
    putChunk(file, "IEND", nullptr, 0);

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!out || std::fwrite(file.data(), 1, file.size(), out.get()) != file.size()) {
        log("RENDER: cannot write ", path);
        return false;
    }
    if (std::fclose(out.release()) != 0) {
        log("RENDER: cannot write ", path);
        return false;
    }
    return true;
}

} // namespace engine
