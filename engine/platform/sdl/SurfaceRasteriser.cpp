/*
 * Clips rectangles, triangles and texture copies to whole pixel ranges and writes the result
 * directly into the surface's bytes, row by row. Triangles become one horizontal run per row,
 * which span colours; stretched copies work out their column samples once and reuse them for every
 * row. Two blending formulas are kept apart on purpose: blend rounds and serves plain colour,
 * blendTexel truncates and serves copies. fillRect clips to the surface itself, but fillTriangle
 * and copyRect clip just to the bounds they are given, so those must lie inside the surface.
 */
#include "engine/platform/sdl/SurfaceRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Does no range check, so callers clip first. Rows are found by pitch, which is in bytes and may
// exceed width * 4; the cast keeps the row offset from overflowing int.
Uint8* pixelAt(SDL_Surface* surface, int x, int y) {
    return static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + x * 4;
}

// Copying bytes in r, g, b, a order gives the right memory layout on either byte order. The
// colour's own alpha is ignored and 255 stored.
Uint32 opaquePixel(SDL_Color c) {
    const Uint8 bytes[4] = {c.r, c.g, c.b, 255};
    Uint32 packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

// Expects channels in 0..255. Adding 127 before dividing rounds to nearest: 200 at alpha 128 over
// 100 gives (25600 + 12700 + 127) / 255 = 150.
[[gnu::always_inline]] inline void blend(Uint8* d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d[0] = static_cast<Uint8>(r), d[1] = static_cast<Uint8>(g), d[2] = static_cast<Uint8>(b), d[3] = 255;
        return;
    }
    const int keep = 255 - a;
    d[0] = static_cast<Uint8>((r * a + d[0] * keep + 127) / 255);
    d[1] = static_cast<Uint8>((g * a + d[1] * keep + 127) / 255);
    d[2] = static_cast<Uint8>((b * a + d[2] * keep + 127) / 255);
    d[3] = static_cast<Uint8>(a + (d[3] * keep + 127) / 255);
}

// The first pixel whose centre is at or right of x.
int firstPixelFrom(float x) {
    // Used for both ends of a range, the second exclusive, this includes a centre on the left or
    // top edge and leaves out one on the right or bottom: 2.5 gives pixel 2, 2.6 gives 3.
    return static_cast<int>(std::ceil(x - 0.5f));
}

// An edge walked downward, from its upper end, so that both triangles sharing it get the very same x
// on every row.
struct Edge {
    // A level edge gets slope 0 to avoid dividing by zero; fillTriangle's rows never take their x
    // from such an edge.
    Edge(SDL_FPoint from, SDL_FPoint to)
        : upper(from), slope(to.y > from.y ? (to.x - from.x) / (to.y - from.y) : 0) {}
    [[nodiscard]] float xAt(float y) const { return upper.x + (y - upper.y) * slope; }
    SDL_FPoint upper;
    float slope;
};

int toChannel(float v) {
    // The clamp is needed because float error, added up along a row, can carry a value slightly
    // outside the corner colours.
    return std::clamp(static_cast<int>(v + 0.5f), 0, 255);
}

// SDL's blit of a modulated texel with BLEND: the same integer steps, so copies come out as its own.
[[gnu::always_inline]] inline void blendTexel(Uint8* d, const Uint8* texel, SDL_Color tint) {
    // Each division truncates, so the order of steps matters: tint first, then alpha, then the
    // sum. With a white tint, 200 at alpha 128 over 100 gives 100 + 49 = 149, where blend gives
    // 150.
    int r = texel[0] * tint.r / 255, g = texel[1] * tint.g / 255, b = texel[2] * tint.b / 255;
    const int a = texel[3] * tint.a / 255;
    if (a == 0) return;
    if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
    const int keep = 255 - a;
    d[0] = static_cast<Uint8>(r + keep * d[0] / 255);
    d[1] = static_cast<Uint8>(g + keep * d[1] / 255);
    d[2] = static_cast<Uint8>(b + keep * d[2] / 255);
    d[3] = static_cast<Uint8>(a + keep * d[3] / 255);
}

} // namespace

void SurfaceRasteriser::fillRect(const SDL_Rect& pixels, SDL_Color color) {
    const int x0 = std::max(pixels.x, 0), x1 = std::min(pixels.x + pixels.w, surface_->w);
    const int y0 = std::max(pixels.y, 0), y1 = std::min(pixels.y + pixels.h, surface_->h);
    // Also covers negative sizes and rectangles wholly off the surface, since their clipped range
    // is empty.
    if (color.a == 0 || x0 >= x1 || y0 >= y1) return;
    const Uint32 opaque = opaquePixel(color);
    for (int y = y0; y < y1; ++y) {
        Uint8* row = pixelAt(surface_, x0, y);
        if (color.a == 255) {
            for (int x = x0; x < x1; ++x, row += 4)
                std::memcpy(row, &opaque, 4);
            continue;
        }
        for (int x = x0; x < x1; ++x, row += 4)
            blend(row, color.r, color.g, color.b, color.a);
    }
}

// Sorts the corners by height, then walks down the rows between the long edge (top to bottom) and
// whichever short edge spans that row.
void SurfaceRasteriser::fillTriangle(const SDL_Vertex& first, const SDL_Vertex& second,
                                     const SDL_Vertex& third, const SDL_Rect& bounds) {
    // Corners go to whole pixels (toward zero) first, as in SDL's own triangle path, so that soft
    // edges come out as they always have.
    const auto snapped = [](SDL_Vertex v) {
        v.position = {std::trunc(v.position.x), std::trunc(v.position.y)};
        return v;
    };
    const SDL_Vertex a = snapped(first), b = snapped(second), c = snapped(third);
    // Pointers are sorted, not the corners, so a, b and c keep the order the colour planes are
    // built from.
    const SDL_Vertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const SDL_Vertex* p, const SDL_Vertex* q) {
        return p->position.y != q->position.y ? p->position.y < q->position.y : p->position.x < q->position.x;
    });
    const SDL_FPoint top = v[0]->position, mid = v[1]->position, bottom = v[2]->position;
    const float cross = (bottom.x - top.x) * (mid.y - top.y) - (bottom.y - top.y) * (mid.x - top.x);
    // Drops triangles without height or area, and the negated test also catches NaN. Later steps
    // rely on this, as det is the same doubled area up to sign and is divided by.
    if (!(bottom.y > top.y) || cross == 0 || !std::isfinite(cross)) return;
    // For top (0,0), mid (4,2), bottom (0,4) cross is 0 * 2 - 4 * 4 = -16: the middle corner lies
    // to the right, so the long edge bounds the left.
    const bool longEdgeLeft = cross < 0;

    // Colour planes from the corners as given.
    const SDL_FPoint p0 = a.position, p1 = b.position, p2 = c.position;
    const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    const bool uniform = std::memcmp(&a.color, &b.color, sizeof a.color) == 0 &&
                         std::memcmp(&a.color, &c.color, sizeof a.color) == 0;
    // Left unset for a uniform triangle; span must not read them then.
    Plane planes[4];
    if (!uniform) {
        const Uint8* c0 = &a.color.r;
        const Uint8* c1 = &b.color.r;
        const Uint8* c2 = &c.color.r;
        for (int k = 0; k < 4; ++k) {
            const float d1 = static_cast<float>(c1[k] - c0[k]), d2 = static_cast<float>(c2[k] - c0[k]);
            // Solves for the slopes that reproduce both colour differences. Corners (0,0), (10,0),
            // (0,10) with red 0, 100, 50 give det 100, dx 10 and dy 5.
            planes[k] = {static_cast<float>(c0[k]), (d1 * (p2.y - p0.y) - d2 * (p1.y - p0.y)) / det,
                         (d2 * (p1.x - p0.x) - d1 * (p2.x - p0.x)) / det};
        }
    }

    const int yStart = std::max(firstPixelFrom(top.y), bounds.y);
    const int yEnd = std::min(firstPixelFrom(bottom.y), bounds.y + bounds.h);
    const Edge longEdge(top, bottom), upperEdge(top, mid), lowerEdge(mid, bottom);
    for (int y = yStart; y < yEnd; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const float longX = longEdge.xAt(centre);
        // Corners are whole numbers and centres lie at halves, so a centre never falls exactly on
        // mid.y.
        const float shortX = centre < mid.y ? upperEdge.xAt(centre) : lowerEdge.xAt(centre);
        const float left = longEdgeLeft ? longX : shortX, right = longEdgeLeft ? shortX : longX;
        const int x0 = std::max(firstPixelFrom(left), bounds.x);
        const int x1 = std::min(firstPixelFrom(right), bounds.x + bounds.w);
        if (x0 < x1) span(y, x0, x1, planes, p0, uniform, a.color);
    }
}

// Paints x0 up to but excluding x1, which the caller has already clipped and found non-empty.
void SurfaceRasteriser::span(int y, int x0, int x1, const Plane* planes, SDL_FPoint origin, bool uniform,
                             SDL_Color color) {
    Uint8* d = pixelAt(surface_, x0, y);
    if (uniform) {
        if (color.a == 255) {
            const Uint32 opaque = opaquePixel(color);
            for (int x = x0; x < x1; ++x, d += 4)
                std::memcpy(d, &opaque, 4);
        } else {
            for (int x = x0; x < x1; ++x, d += 4)
                blend(d, color.r, color.g, color.b, color.a);
        }
        return;
    }
    // Planes are measured from the first corner, so the start is evaluated at the first pixel's
    // centre; after that each step right just adds dx.
    const float fx = static_cast<float>(x0) + 0.5f - origin.x, fy = static_cast<float>(y) + 0.5f - origin.y;
    float value[4];
    for (int k = 0; k < 4; ++k)
        value[k] = planes[k].at + planes[k].dx * fx + planes[k].dy * fy;
    for (int x = x0; x < x1; ++x, d += 4) {
        blend(d, toChannel(value[0]), toChannel(value[1]), toChannel(value[2]), toChannel(value[3]));
        for (int k = 0; k < 4; ++k)
            value[k] += planes[k].dx;
    }
}

// Where destination pixel i of n samples a source run of m texels (centres aligned, clamped to the run).
SurfaceRasteriser::Sample SurfaceRasteriser::sampleOf(int i, int n, int m) {
    // Needs n and m of at least 1, which copyRect checks. Stretching 2 texels over 4 pixels, pixel
    // 0 lands at -0.25 and is clamped to 0, while pixel 1 lands at 0.25: texels 0 and 1, weight
    // 64.
    const float at =
        std::clamp((static_cast<float>(i) + 0.5f) * static_cast<float>(m) / static_cast<float>(n) - 0.5f,
                   0.0f, static_cast<float>(m - 1));
    const int first = static_cast<int>(at);
    // At the last texel both offsets are the same, so nothing past the run is read. The weight can
    // round up to 256, which leaves the first texel no share.
    return {first, std::min(first + 1, m - 1),
            static_cast<int>((at - static_cast<float>(first)) * 256.0f + 0.5f)};
}

void SurfaceRasteriser::copyRect(const Texels& texels, const SDL_Rect& from, const SDL_Rect& to,
                                 SDL_Color tint, const SDL_Rect& bounds) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || tint.a == 0) return;
    // A source reaching outside the texture is refused whole rather than clipped. This also stops
    // default Texels, whose size is zero, before their null pointer is used.
    if (from.x < 0 || from.y < 0 || from.x + from.w > texels.width || from.y + from.h > texels.height) return;
    const int x0 = std::max(to.x, bounds.x), x1 = std::min(to.x + to.w, bounds.x + bounds.w);
    const int y0 = std::max(to.y, bounds.y), y1 = std::min(to.y + to.h, bounds.y + bounds.h);
    const auto texel = [&](int x, int y) {
        return texels.pixels + static_cast<ptrdiff_t>(y) * texels.pitch + x * 4;
    };
    if (from.w == to.w && from.h == to.h) {
        for (int y = y0; y < y1; ++y) {
            // The source start moves with the clip: if to.x is -3 and bounds start at 0, copying
            // begins 3 texels into the source.
            const Uint8* s = texel(from.x + x0 - to.x, from.y + y - to.y);
            Uint8* d = pixelAt(surface_, x0, y);
            for (int x = x0; x < x1; ++x, s += 4, d += 4)
                blendTexel(d, s, tint);
        }
        return;
    }
    // Where each column samples: two texels and the weight of the second, in 1/256.
    columns_.resize(static_cast<size_t>(std::max(0, x1 - x0)));
    // Positions count from the unclipped rectangle, so clipping does not shift or rescale the
    // picture.
    for (int x = x0; x < x1; ++x)
        columns_[static_cast<size_t>(x - x0)] = sampleOf(x - to.x, to.w, from.w);
    for (int y = y0; y < y1; ++y) {
        const Sample row = sampleOf(y - to.y, to.h, from.h);
        const Uint8* upper = texel(from.x, from.y + row.first);
        const Uint8* lower = texel(from.x, from.y + row.second);
        Uint8* d = pixelAt(surface_, x0, y);
        for (const Sample& column : columns_) {
            const Uint8 *a = upper + column.first * 4, *b = upper + column.second * 4;
            const Uint8 *c = lower + column.first * 4, *e = lower + column.second * 4;
            // Filtering four zero alphas gives zero, which would leave the pixel as it is; d must
            // still advance to stay in step with the columns.
            if ((a[3] | b[3] | c[3] | e[3]) == 0) {
                d += 4;
                continue;
            }
            if (std::memcmp(a, b, 4) == 0 && std::memcmp(a, c, 4) == 0 && std::memcmp(a, e, 4) == 0) {
                blendTexel(d, a, tint); // what filtering four equal texels gives
                d += 4;
                continue;
            }
            Uint8 mixed[4];
            for (int k = 0; k < 4; ++k) {
                // Both passes keep full precision until the end, where the weights total 65536 and
                // 32768 rounds. Values 0 and 200 with column weight 64 and row weight 0 give
                // 12800, then 50.
                const int top = a[k] * (256 - column.weight) + b[k] * column.weight;
                const int bottom = c[k] * (256 - column.weight) + e[k] * column.weight;
                mixed[k] = static_cast<Uint8>((top * (256 - row.weight) + bottom * row.weight + 32768) >> 16);
            }
            blendTexel(d, mixed, tint);
            d += 4;
        }
    }
}
} // namespace engine
