#pragma once
// DrawList: the frame's triangles, gathered from every renderable in drawing order and sent to a
// RenderDevice in as few calls as possible. Consecutive primitives that share a texture and a clip
// rectangle merge into one command; a change of either starts a new command, so submission order is
// kept exactly. Buffers are kept between frames: steady frames do not allocate.

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Texture coordinates of a picture: min is the top-left corner, max the bottom-right.
struct UvRect {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
};

struct DrawCommand {
    TextureId texture = 0;
    std::optional<PixelRect> clip; // nullopt: no clipping
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0; // indices are relative to firstVertex
};

class DrawList {
public:
    // Empties the list (capacity is kept). The clip stack and the solid paint are reset too.
    void clear();

    // The texture and texel shapes are painted with, so that shapes batch with atlas pictures.
    // Default: no texture (texture 0), vertex colours only.
    void setSolidPaint(TextureId texture, Vec2 whiteUv);
    [[nodiscard]] TextureId solidTexture() const { return solidTexture_; }
    [[nodiscard]] Vec2 solidUv() const { return solidUv_; }

    // Starts a primitive drawn with `texture`; vertex() and triangle() then add to it. Indices given
    // to triangle() count from the primitive's first vertex.
    void beginPrimitive(TextureId texture);
    // Adds a vertex to the current primitive and returns its index within the primitive.
    int vertex(const Vertex& v);
    // Adds a vertex in the solid paint (pixels, colour).
    int solidVertex(Vec2 position, Color color) { return vertex({position, solidUv_, color}); }
    void triangle(int a, int b, int c);

    // A textured quad; corners in order top-left, top-right, bottom-right, bottom-left of the picture.
    void addQuad(TextureId texture, const std::array<Vec2, 4>& corners, const UvRect& uv, Color color);

    // Clipping: pushClip limits everything after it to its rectangle intersected with the current one;
    // popClip restores the previous clip. An unbalanced popClip is ignored.
    void pushClip(const PixelRect& rect);
    void popClip();
    [[nodiscard]] std::optional<PixelRect> currentClip() const;

    // Drops the primitives of which nothing would show: those outside `target` or outside their clip,
    // and those wholly under an opaque rectangle drawn after them. Only a primitive that starts with
    // an opaque, axis-aligned, unclipped rectangle of solid paint (a sprite of the white block, a
    // rectangle shape's fill) hides what is below it; textured pictures never do, as their texels may
    // be transparent. What is kept keeps its order and blending.
    void cullHidden(const PixelRect& target);

    // Sends every command to the device, in order. Commands clipped to an empty rectangle are skipped.
    void flush(RenderDevice& device) const;

    [[nodiscard]] std::span<const DrawCommand> commands() const { return commands_; }
    [[nodiscard]] std::span<const Vertex> vertices() const { return vertices_; }
    [[nodiscard]] std::span<const int> indices() const { return indices_; }
    [[nodiscard]] int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Reusable scratch space for tessellators, so that shapes drawn every frame do not allocate.
    struct Scratch {
        std::vector<Vec2> points, normals, spare;
        std::vector<int> indices, work;
    };
    [[nodiscard]] Scratch& scratch() { return scratch_; }

private:
    struct Primitive {
        int command = 0;
        int firstIndex = 0, indexCount = 0;
        bool kept = true; // cullHidden's verdict
    };
    DrawCommand& openCommand(TextureId texture);
    [[nodiscard]] Rect primitiveBounds(const Primitive& primitive) const;
    [[nodiscard]] std::optional<PixelRect> opaqueCover(const Primitive& primitive) const;
    void dropCulled();

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<PixelRect> clipStack_;
    std::vector<Primitive> primitives_;
    std::vector<PixelRect> covers_; // cullHidden's opaque rectangles, kept between frames
    int primitiveBase_ = 0;         // the current primitive's first vertex, relative to its command
    TextureId solidTexture_ = 0;
    Vec2 solidUv_{0, 0};
    Scratch scratch_;
};

// The intersection of two pixel rectangles (width or height 0 when they do not meet).
[[nodiscard]] PixelRect intersect(const PixelRect& a, const PixelRect& b);

// Whether two triangles, given by their six corners in order, together cover one axis-aligned
// rectangle exactly once (each uses three different corners of it and they share a diagonal). On
// success `rect` is the rectangle and corner[i] tells which corner point i is: bit 0 set for the
// larger x, bit 1 for the larger y.
[[nodiscard]] bool formRectangle(const std::array<Vec2, 6>& points, Rect& rect, std::array<int, 6>& corner);

} // namespace engine
