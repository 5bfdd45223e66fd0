/*
 * Turns the bytes of a TrueType file into em-based metrics and pixel bitmaps through stb_truetype.
 * loadFile passes its bytes to loadMemory, which checks the table directory, lets stb parse the
 * face and only then constructs a Font. Each query scales stb's font units by the one em factor
 * kept in Face. Glyph 0 never reaches stb in advance, kerning, inkBox or rasterize; they answer
 * for it with fixed box figures. Code point and kerning lookups fill mutable maps inside const
 * methods, so even const calls on one Font must not run concurrently.
 */
#include "engine/render/Font.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stb_truetype.h>

namespace engine {
namespace {

// The box drawn for missing glyphs, in ems.
constexpr float kBoxAdvance = 0.6f, kBoxLeft = 0.08f, kBoxWidth = 0.44f, kBoxHeight = 0.7f;

// At 20 pixels per em this gives a box 9 wide and 14 high, 2 pixels right of the pen, with a
// stroke of 1. The minimum of 3 by 4 keeps a hole inside the outline at tiny sizes.
GlyphBitmap missingGlyphBox(float pixelsPerEm) {
    GlyphBitmap box;
    box.width = std::max(3, static_cast<int>(std::lround(kBoxWidth * pixelsPerEm)));
    box.height = std::max(4, static_cast<int>(std::lround(kBoxHeight * pixelsPerEm)));
    box.left = static_cast<int>(std::lround(kBoxLeft * pixelsPerEm));
    // The box stands on the baseline, as inkBox reports it with its bottom at 0.
    box.top = box.height;
    const int stroke = std::max(1, static_cast<int>(std::lround(pixelsPerEm / 14.0f)));
    box.coverage.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const bool edge = x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke;
            if (edge)
                box.coverage[static_cast<size_t>(y) * static_cast<size_t>(box.width) +
                             static_cast<size_t>(x)] = 255;
        }
    }
    return box;
}

// The caller must make sure that `count` bytes exist from `at`. More than 4 would shift the first
// ones out; bytes 01 02 give 258.
uint32_t readBigEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// stb_truetype trusts the offsets inside a file: check that the header and every table it lists lie
// within the bytes, so that a truncated or foreign file is refused instead of read out of bounds.
bool tablesInsideFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12) return false;
    const uint32_t version = readBigEndian(bytes, 0, 4);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */ && version != 0x4F54544F /* 'OTTO' */)
        return false;
    const size_t tableCount = readBigEndian(bytes, 4, 2);
    // The directory has 16 bytes per table after the 12-byte header, so 10 tables need 172 bytes
    // before any record may be read.
    if (tableCount == 0 || 12 + tableCount * 16 > bytes.size()) return false;
    for (size_t i = 0; i < tableCount; ++i) {
        const size_t record = 12 + i * 16;
        // Held in 64 bits so that the sum below cannot wrap: 0xFFFFFFF0 + 0x20 would be 0x10 in 32
        // bits and pass the check.
        const uint64_t offset = readBigEndian(bytes, record + 8, 4),
                       length = readBigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

} // namespace

// `info` keeps a raw pointer into `bytes`, so the buffer must not be resized or replaced once
// stbtt_InitFont has run.
struct Font::Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    float emScale = 1; // font units to ems
};

Font::Font(std::unique_ptr<Face> face, std::string name) : face_(std::move(face)), name_(std::move(name)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * face_->emScale;
    descent_ = static_cast<float>(descent) * face_->emScale;
    lineGap_ = static_cast<float>(lineGap) * face_->emScale;
}

// Defined here because the unique_ptr can only delete Face where its definition is visible.
Font::~Font() = default;

std::unique_ptr<Font> Font::loadFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = readFileBytes(path);
    if (!bytes) {
        log("RENDER: font file missing: ", path);
        return nullptr;
    }
    return loadMemory(std::move(*bytes), path);
}

std::unique_ptr<Font> Font::loadMemory(std::vector<uint8_t> bytes, std::string name) {
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    // The order matters: the bytes already sit in their final place when stb stores a pointer to
    // them, and the table check short-circuits before stb reads anything.
    if (!tablesInsideFile(face->bytes) || !stbtt_InitFont(&face->info, face->bytes.data(), 0)) {
        log("RENDER: not a TrueType font: ", name);
        return nullptr;
    }
    // One over the units per em: in a face of 2048 units, an advance of 1024 becomes 0.5 em.
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    return std::unique_ptr<Font>(new Font(std::move(face), std::move(name)));
}

int Font::glyphIndex(char32_t codePoint) const {
    auto it = glyphOfCodePoint_.find(codePoint);
    if (it != glyphOfCodePoint_.end()) return it->second;
    // Values past the last Unicode code point skip stb, which also keeps the cast to int from
    // going negative. A result of 0 is cached like any other, so absent letters are looked up
    // once.
    const int glyph =
        codePoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
    glyphOfCodePoint_.emplace(codePoint, glyph);
    return glyph;
}

float Font::advance(int glyph) const {
    if (glyph == kMissingGlyph) return kBoxAdvance;
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advanceWidth, &leftBearing);
    return static_cast<float>(advanceWidth) * face_->emScale;
}

float Font::kerning(int left, int right) const {
    if (left == kMissingGlyph || right == kMissingGlyph) return 0;
    // The left glyph fills the high 32 bits and the right one the low, so the pairs (3, 5) and (5,
    // 3) get separate entries.
    const uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto it = kerningOfPair_.find(key);
    if (it != kerningOfPair_.end()) return it->second;
    const float kern =
        static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * face_->emScale;
    kerningOfPair_.emplace(key, kern);
    return kern;
}

Rect Font::inkBox(int glyph) const {
    if (glyph == kMissingGlyph) return {{kBoxLeft, 0}, {kBoxLeft + kBoxWidth, kBoxHeight}};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (stbtt_IsGlyphEmpty(&face_->info, glyph) ||
        !stbtt_GetGlyphBox(&face_->info, glyph, &x0, &y0, &x1, &y1))
        return {};
    const float s = face_->emScale;
    return {{static_cast<float>(x0) * s, static_cast<float>(y0) * s},
            {static_cast<float>(x1) * s, static_cast<float>(y1) * s}};
}

GlyphBitmap Font::rasterize(int glyph, float pixelsPerEm, float shiftX) const {
    if (glyph == kMissingGlyph) return missingGlyphBox(pixelsPerEm);
    GlyphBitmap bitmap;
    if (stbtt_IsGlyphEmpty(&face_->info, glyph)) return bitmap;
    const float scale = face_->emScale * pixelsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The shift is part of the box, so a glyph may be a pixel wider at one phase than at another.
    // The draw call below must get the same scale and shift, or the ink would not match the
    // bitmap's size.
    stbtt_GetGlyphBitmapBoxSubpixel(&face_->info, glyph, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    // A y0 of -12 means that the ink starts 12 pixels above the baseline, giving a top of 12.
    bitmap.top = -y0; // stb's boxes grow downward from the baseline
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    stbtt_MakeGlyphBitmapSubpixel(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                                  bitmap.width, scale, scale, shiftX, 0, glyph);
    return bitmap;
}

} // namespace engine
