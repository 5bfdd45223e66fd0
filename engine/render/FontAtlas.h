#pragma once
// The glyph cache: glyphs rasterised on first use at a quantised pixel size and packed into texture
// pages on a RenderDevice. Quantising the size keeps text crisp (a glyph is drawn within a few
// percent of the size it was rasterised at) while bounding how many variants are cached.
//
// Pages are 8-bit coverage on the CPU, uploaded as white RGBA whose alpha is the coverage, so the
// vertex colour tints the text. New pages open when one is full; past the page budget the whole
// cache is emptied at the next frame start (never within a frame, so quads already built stay valid).

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

// Where a cached glyph lives and how to place it, in pixels at its raster size.
struct AtlasGlyph {
    TextureId texture = 0;   // 0 for blank glyphs (nothing to draw)
    Vec2 uvMin, uvMax;       // texture coordinates of the bitmap's top-left and bottom-right
    float left = 0, top = 0; // offset of the bitmap's top-left from the pen (x right, y up)
    float width = 0, height = 0;
    int rasterSize = 0; // the pixel em size it was rasterised at
    int phase = 0;      // its pen's offset from a whole pixel, in 1 / kSubpixelPhases pixels
};

class FontAtlas {
public:
    explicit FontAtlas(RenderDevice& device, int pageSize = 1024, int pageBudget = 4);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The raster size for text drawn at `pixelsPerEm` (whole pixels when small, coarser steps when
    // large, at most kMaxRasterSize; beyond it glyphs are scaled up).
    [[nodiscard]] static int rasterSizeFor(float pixelsPerEm);
    static constexpr int kMaxRasterSize = 256;
    // Pens fall between pixels; a glyph is cached at this many horizontal offsets within a pixel, so
    // that the spaces between letters keep their design within an eighth of a pixel (a glyph snapped
    // to whole pixels may move half a pixel, and two neighbours a whole one).
    static constexpr int kSubpixelPhases = 4;

    // A glyph at a raster size and pen phase (0 .. kSubpixelPhases - 1), rasterised and packed the
    // first time it is asked for.
    [[nodiscard]] const AtlasGlyph& glyph(const Font& font, int glyphIndex, int rasterSize, int phase = 0);
    // The glyph's outline: its ink grown by `thickness` raster pixels (see outlineGlyph), placed like
    // the glyph at the same raster size and phase, and cached per thickness to a kOutlineSteps-th of
    // a pixel. A thickness that rounds to 0 gives the glyph itself.
    [[nodiscard]] const AtlasGlyph& outline(const Font& font, int glyphIndex, int rasterSize, int phase,
                                            float thickness);
    static constexpr int kOutlineSteps = 4;
    // Sends the pixels added since the last call to the device; call before drawing.
    void upload();
    // Frame start: empties the cache if it grew past its page budget.
    void beginFrame();

    [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] size_t glyphCount() const { return glyphs_.size(); }
    [[nodiscard]] RenderDevice& device() const { return device_; }

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };
    struct Page {
        TextureId texture = 0;
        std::vector<uint8_t> coverage;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        PixelRect dirty; // empty when width == 0
    };
    struct Key {
        const Font* font;
        int glyph;
        int rasterSize;
        int phase;
        int outline; // thickness in 1 / kOutlineSteps raster pixels; 0 for the glyph itself
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    // The cached entry of `key`, rasterised and packed on first use.
    const AtlasGlyph& cached(const Font& font, const Key& key);
    // Finds room for a w x h bitmap (padding included), opening a new page when needed.
    void allocate(int w, int h, int& pageIndex, int& x, int& y);
    bool allocateOnPage(Page& page, int w, int h, int& x, int& y);
    Page& openPage();
    // Writes an area of a page's coverage into its texture, as white of that alpha.
    void writeTexture(const Page& page, const PixelRect& area);
    void clear();

    RenderDevice& device_;
    int pageSize_;
    int pageBudget_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::vector<uint8_t> uploadScratch_;
};

} // namespace engine
