#pragma once
// Plain-colour drawing straight into an RGBA32 surface, for the software device whose surface we
// own: SDL's software triangle path costs about a microsecond a triangle and 6 to 25 ns a pixel,
// which the many small triangles of soft-edged shapes turn into most of a frame. Blending is SDL's
// BLEND mode on straight alpha (rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a)). Triangle
// corners are snapped to whole pixels as SDL's triangle path snaps them; a pixel is covered when its
// centre is inside (left and top edges included, right and bottom excluded), so triangles that share
// an edge paint each pixel on it once.

#include <SDL.h>
#include <vector>

namespace engine {

class SurfaceRasteriser {
public:
    // The surface must be SDL_PIXELFORMAT_RGBA32 and outlive the rasteriser.
    explicit SurfaceRasteriser(SDL_Surface* surface) : surface_(surface) {}

    // Paints a rectangle of whole pixels, clipped to the surface.
    void fillRect(const SDL_Rect& pixels, SDL_Color color);
    // RGBA32 texels to copy from.
    struct Texels {
        const Uint8* pixels = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    // Copies the texels of `from` onto the pixels of `to` (stretched with bilinear filtering when the
    // sizes differ, clamped to `from`), multiplied by `tint`, blended as SDL's copies are, limited to
    // `bounds`.
    void copyRect(const Texels& texels, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                  const SDL_Rect& bounds);
    // Paints a triangle with its vertex colours interpolated (texture coordinates ignored), limited to
    // `bounds`.
    void fillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& bounds);

private:
    // Colour planes over the triangle: value = at + dx * (x - origin x) + dy * (y - origin y).
    struct Plane {
        float at, dx, dy;
    };
    struct Sample {
        int first, second; // texel offsets in the source run
        int weight;        // of the second, in 1/256
    };
    static Sample sampleOf(int i, int n, int m);
    void span(int y, int x0, int x1, const Plane* planes, SDL_FPoint origin, bool uniform, SDL_Color color);

    SDL_Surface* surface_;
    std::vector<Sample> columns_; // copyRect's scratch, kept between copies
};

} // namespace engine
