/*
 * Keeps one packed bitmap per combination of font, glyph, size, phase and outline thickness, so
 * that rasterising happens only on a miss. On a miss, cached rasterises the glyph, has allocate
 * find room on a shelf, copies the coverage into the page's CPU buffer and widens the page's dirty
 * area. The texture gets those pixels only in upload, which must therefore run after the frame's
 * glyph requests and before drawing. Returned references and texture ids hold until clear, which
 * runs from beginFrame or the destructor.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontOutline.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Empty pixels around every glyph so that filtering never bleeds a neighbour in.
constexpr int kPadding = 1;
// A glyph may use a shelf up to this much taller than itself before a new shelf is opened.
constexpr float kShelfSlack = 1.35f;
// Rows of a page written to its texture at a time.
constexpr int kBandRows = 32;

// Grows the area to the smallest rectangle holding both: {10, 10, 5, 5} joined with a 4 x 6 area
// at (20, 12) becomes {10, 10, 14, 8}. Width 0 marks an empty area, which must not be merged or it
// would pull the result to the origin.
void growDirty(PixelRect& dirty, int x, int y, int w, int h) {
    if (dirty.width == 0) {
        dirty = {x, y, w, h};
        return;
    }
    // The far edges are taken before x and y move, as they depend on the old values.
    const int right = std::max(dirty.x + dirty.width, x + w);
    const int bottom = std::max(dirty.y + dirty.height, y + h);
    dirty.x = std::min(dirty.x, x);
    dirty.y = std::min(dirty.y, y);
    dirty.width = right - dirty.x;
    dirty.height = bottom - dirty.y;
}

} // namespace

// The font counts by address, so entries must be dropped before another font can take the same
// address.
size_t FontAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.font);
    h ^= std::hash<int>()(k.glyph) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    // Phases stay below kSubpixelPhases, so size and phase pack into one number without overlap:
    // size 20 at phase 3 gives 83.
    h ^= std::hash<int>()(k.rasterSize * kSubpixelPhases + k.phase) + 0x9e3779b97f4a7c15ULL + (h << 6) +
         (h >> 2);
    h ^= std::hash<int>()(k.outline) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// The device is kept by reference and must outlive the atlas, whose destructor destroys textures
// on it. A budget below 1 is raised to 1.
FontAtlas::FontAtlas(RenderDevice& device, int pageSize, int pageBudget)
    : device_(device), pageSize_(pageSize), pageBudget_(std::max(1, pageBudget)) {}

FontAtlas::~FontAtlas() {
    clear();
}

// Steps widen with size so that the rounding stays small in proportion: 13.4 gives 13, 50.7 gives
// 50, 90 gives 92, and 300 is capped at 256.
int FontAtlas::rasterSizeFor(float pixelsPerEm) {
    if (!(pixelsPerEm > 4.0f)) return 4; // also catches NaN
    const auto roundTo = [pixelsPerEm](int step) {
        return static_cast<int>(std::lround(pixelsPerEm / static_cast<float>(step))) * step;
    };
    if (pixelsPerEm < 40.0f) return roundTo(1);
    if (pixelsPerEm < 80.0f) return roundTo(2);
    if (pixelsPerEm < 160.0f) return roundTo(4);
    return std::min(kMaxRasterSize, roundTo(8));
}

const AtlasGlyph& FontAtlas::glyph(const Font& font, int glyphIndex, int rasterSize, int phase) {
    return cached(font, {&font, glyphIndex, rasterSize, std::clamp(phase, 0, kSubpixelPhases - 1), 0});
}

const AtlasGlyph& FontAtlas::outline(const Font& font, int glyphIndex, int rasterSize, int phase,
                                     float thickness) {
    if (!(thickness > 0)) thickness = 0; // also catches NaN
    // The thickness becomes whole quarter pixels for the key: 1.3 gives 5 steps, drawn as 1.25
    // pixels, while 0.1 gives 0 and shares the plain glyph's entry. The cap keeps the rounded
    // value well within int.
    const float steps = std::min(thickness, static_cast<float>(kMaxRasterSize)) * kOutlineSteps;
    return cached(font, {&font, glyphIndex, rasterSize, std::clamp(phase, 0, kSubpixelPhases - 1),
                         static_cast<int>(std::lround(steps))});
}

// The reference survives later insertions, since an unordered_map does not move its elements when
// it rehashes.
const AtlasGlyph& FontAtlas::cached(const Font& font, const Key& key) {
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    AtlasGlyph entry;
    entry.rasterSize = key.rasterSize;
    entry.phase = key.phase;
    GlyphBitmap bitmap = font.rasterize(key.glyph, static_cast<float>(key.rasterSize),
                                        static_cast<float>(key.phase) / static_cast<float>(kSubpixelPhases));
    if (key.outline > 0) bitmap = outlineGlyph(bitmap, static_cast<float>(key.outline) / kOutlineSteps);
    const int paddedW = bitmap.width + 2 * kPadding, paddedH = bitmap.height + 2 * kPadding;
    // Blank glyphs and those too large for a page skip the packing but are still stored, with
    // texture 0, so they are not rasterised again at the next request.
    if (bitmap.width > 0 && paddedW <= pageSize_ && paddedH <= pageSize_) {
        int pageIndex = 0, x = 0, y = 0;
        allocate(paddedW, paddedH, pageIndex, x, y);
        Page& page = *pages_[static_cast<size_t>(pageIndex)];
        // The bitmap sits inside its padding, whose pixels stay 0; the texture coordinates below
        // leave the padding out.
        const int bx = x + kPadding, by = y + kPadding;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width,
                        bitmap.width,
                        page.coverage.begin() + static_cast<std::ptrdiff_t>(by + row) * pageSize_ + bx);
        }
        growDirty(page.dirty, bx, by, bitmap.width, bitmap.height);
        const float inv = 1.0f / static_cast<float>(pageSize_);
        entry.texture = page.texture;
        entry.uvMin = {static_cast<float>(bx) * inv, static_cast<float>(by) * inv};
        entry.uvMax = {static_cast<float>(bx + bitmap.width) * inv,
                       static_cast<float>(by + bitmap.height) * inv};
        entry.left = static_cast<float>(bitmap.left);
        entry.top = static_cast<float>(bitmap.top);
        entry.width = static_cast<float>(bitmap.width);
        entry.height = static_cast<float>(bitmap.height);
    }
    return glyphs_.emplace(key, entry).first->second;
}

// Tries the pages from the oldest on, so small glyphs can still fill gaps after a newer page has
// opened. Both sizes must be at most pageSize_, which cached checks first.
void FontAtlas::allocate(int w, int h, int& pageIndex, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (allocateOnPage(*pages_[i], w, h, x, y)) {
            pageIndex = static_cast<int>(i);
            return;
        }
    }
    Page& page = openPage();
    pageIndex = static_cast<int>(pages_.size()) - 1;
    const bool placed = allocateOnPage(page, w, h, x, y);
    (void)placed; // a fresh page always fits one glyph no larger than the page
}

bool FontAtlas::allocateOnPage(Page& page, int w, int h, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // A glyph 20 high may go on a shelf 26 high but not on one 30 high, which would waste too
        // much of the shelf.
        const bool tallEnough =
            shelf.height >= h && static_cast<float>(shelf.height) <= static_cast<float>(h) * kShelfSlack;
        if (tallEnough && shelf.usedWidth + w <= pageSize_) {
            x = shelf.usedWidth;
            y = shelf.y;
            shelf.usedWidth += w;
            return true;
        }
    }
    // A new shelf goes below the last one and is exactly as high as its first glyph; shelf heights
    // never change afterwards.
    if (page.usedHeight + h > pageSize_) return false;
    page.shelves.push_back({page.usedHeight, h, w});
    x = 0;
    y = page.usedHeight;
    page.usedHeight += h;
    return true;
}

FontAtlas::Page& FontAtlas::openPage() {
    auto page = std::make_unique<Page>();
    const size_t pixels = static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_);
    page->coverage.assign(pixels, 0);
    // The page starts fully transparent white so that filtering at glyph edges fades to clear white.
    page->texture = device_.createTexture(pageSize_, pageSize_, nullptr);
    writeTexture(*page, {0, 0, pageSize_, pageSize_});
    // Tested before the page is added, so with a budget of 4 the message comes with the fifth page
    // and is not repeated for a sixth. The page opens regardless, because glyphs already handed
    // out this frame must stay valid.
    if (static_cast<int>(pages_.size()) == pageBudget_) {
        log("RENDER: glyph cache is over its budget of ", pageBudget_,
            " pages; it is emptied at the next frame");
    }
    pages_.push_back(std::move(page));
    return *pages_.back();
}

// Clearing the dirty area after the write lets pages without new glyphs be skipped next time.
void FontAtlas::upload() {
    for (auto& page : pages_) {
        if (page->dirty.width == 0) continue;
        writeTexture(*page, page->dirty);
        page->dirty = {};
    }
}

void FontAtlas::writeTexture(const Page& page, const PixelRect& area) {
    // A band of rows at a time: a new or emptied page is written nearly whole, and a scratch copy of
    // a page (4 MiB) would add to the game's peak memory and stay.
    for (int bandY = area.y; bandY < area.y + area.height; bandY += kBandRows) {
        // The last band takes what is left: an area of 70 rows goes out as 32, 32 and 6.
        const PixelRect band{area.x, bandY, area.width, std::min(kBandRows, area.y + area.height - bandY)};
        uploadScratch_.resize(static_cast<size_t>(band.width) * static_cast<size_t>(band.height) * 4);
        uint8_t* out = uploadScratch_.data();
        for (int row = 0; row < band.height; ++row) {
            const uint8_t* in =
                page.coverage.data() + static_cast<std::ptrdiff_t>(band.y + row) * pageSize_ + band.x;
            for (int col = 0; col < band.width; ++col) {
                *out++ = 255;
                *out++ = 255;
                *out++ = 255;
                *out++ = in[col];
            }
        }
        device_.updateTexture(page.texture, band, uploadScratch_.data());
    }
}

// Must run before the frame's first glyph request, as clearing invalidates every entry handed out.
// A page count equal to the budget is kept.
void FontAtlas::beginFrame() {
    if (static_cast<int>(pages_.size()) > pageBudget_) clear();
}

void FontAtlas::clear() {
    for (auto& page : pages_)
        device_.destroyTexture(page->texture);
    pages_.clear();
    // The entries go together with the pages, since they name the destroyed textures.
    glyphs_.clear();
}

} // namespace engine
