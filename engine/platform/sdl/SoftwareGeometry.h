#pragma once
// How one draw call reaches SDL's software renderer (SDL 2.26), which the headless device always
// uses and a window uses where there is no graphics driver (Xvfb). That renderer has fast paths and
// faults the triangles must be shaped around:
//   - Two consecutive triangles that make an exact axis-aligned rectangle of one colour, with texture
//     coordinates aligned the same way, are drawn as a rectangle copy: exact, and 4 to 15 times faster
//     than its per-pixel triangle path. A copy reaching past the target's edge is first stretched into
//     a temporary surface of its whole size, so rectangles are clipped to the target first.
//   - A plain-colour rectangle is a fill; an opaque one needs no blending and is a row of stores.
//   - Its triangle path interpolates texture coordinates and colours in 32-bit fixed point, so once a
//     triangle's doubled pixel area times its largest texel coordinate (255 for colours) passes about
//     2^29 the sums overflow and it samples the wrong texels (a big panel filled from the atlas's white
//     block near the atlas's right edge came out empty). Such triangles are clipped to the target and
//     every edge longer than sqrt(2^28 / largest texel coordinate) is cut at its midpoint (whether an
//     edge is cut depends only on the edge, so two triangles sharing it cut it alike: no crack opens).
//   - It draws two consecutive triangles that share an edge as one rectangle when their corners have
//     only two distinct x values, even when they are no rectangle, and loses the rest of them; and an
//     exact rectangle at fractional corners (two pieces of a cut panel) it draws with its size
//     truncated, a row or column short, so a thin gap opened across the panel. An empty triangle
//     therefore goes between any two triangles that share an edge; only the rectangles drawQuad
//     hands over on purpose reach SDL as a pair.

#include "engine/platform/sdl/SurfaceRasteriser.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace engine {

class SoftwareGeometry {
public:
    // The texel that paints plain colour: triangles sampling only it are drawn as their vertex colour.
    void setSolidTexel(SDL_Texture* texture, SDL_FPoint uv) {
        solidTexture_ = texture;
        solidUv_ = uv;
    }

    // The surface the renderer draws into, when the device owns it (RGBA32): plain-colour triangles,
    // fills and rectangle copies from textures whose texels can be read (streaming ones) are then
    // painted straight into it (SurfaceRasteriser.h), in order with SDL's drawing.
    void paintStraightInto(SDL_Surface* surface) { direct_.emplace(surface); }

    // Draws one call's indexed triangles; nothing outside `bounds` (the target, or the clip) is drawn.
    void draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
              const int* indices, int indexCount, const SDL_Rect& bounds);

private:
    struct Quad;
    [[nodiscard]] bool findQuad(const int* first, const int* second, Quad& quad) const;
    void drawQuad(const Quad& quad);
    void fill(const SDL_FRect& rect, SDL_Color color);
    void addTriangle(int a, int b, int c);
    void clipAndAdd(int a, int b, int c);
    void add(int a, int b, int c, int depth);
    void emit(int a, int b, int c);
    void flushTriangles();
    void beforeDirectPaint();
    void readTexels();
    void copy(const Quad& quad);
    [[nodiscard]] bool plainColour(int a, int b, int c) const;
    [[nodiscard]] bool needsCuts(int a, int b, int c) const;
    [[nodiscard]] bool tooLong(int a, int b) const;
    int midpoint(int a, int b);
    int lerpVertex(int a, int b, float t);
    [[nodiscard]] bool sharesEdgeWithLast(const int* triangle) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* solidTexture_ = nullptr;
    SDL_FPoint solidUv_{-1, -1};
    SDL_FRect bounds_{};
    SDL_Rect pixelBounds_{};
    std::optional<SurfaceRasteriser> direct_;
    SurfaceRasteriser::Texels texels_; // the call's texture, when it can be read
    bool sdlMayHaveQueued_ = false;    // SDL may hold drawing not yet in the surface
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> polygon_, clipped_;
    float maxEdgeSquared_ = 0;
    int emptyVertex_ = -1;
};

} // namespace engine
