/*
 * Sizes, places and draws one atlas picture. drawSize() feeds localRect(), which both
 * worldBounds() and draw() use, so culling bounds and drawn quad come from the same rectangle.
 * draw() then either tessellates a vector shape or adds one textured quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Atlas.h"
#include "engine/render/Shapes.h"

#include <utility>

namespace engine {

// A size with one non-zero component is returned as it stands, so (2, 0) stays 2 by 0; only (0, 0)
// selects the picture's own size. A vector shape's size is already in world units and is not
// divided.
Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    const Atlas* atlas = sceneAtlas();
    if (!atlas || picture.empty()) return {1, 1};
    if (const AtlasShape* shape = atlas->shape(picture)) return shape->size;
    return atlas->picture(picture).pixelSize / Atlas::kPixelsPerUnit;
}

Rect SpriteRenderer::localRect() const {
    Vec2 s = drawSize();
    // Size (2, 1) with pivot (0.5, 0) gives x from -1 to 1 and y from 0 to 1.
    Vec2 min{-pivot.x * s.x, -pivot.y * s.y};
    return {min, min + s};
}

Rect SpriteRenderer::worldBounds() const {
    return transformedBounds(localToWorld(), localRect());
}

void SpriteRenderer::draw(DrawList& list, const RenderContext& context) {
    if (picture.empty() || color.a <= 0 || !context.atlas) return;
    const Atlas& atlas = *context.atlas;
    Affine2 toPixels = context.worldToPixels * localToWorld();
    Rect r = localRect();

    if (const AtlasShape* shape = atlas.shape(picture)) {
        // A vector picture: its geometry, centred on the origin at shape->size, is fitted to the rect.
        Vec2 s{shape->size.x != 0 ? (r.max.x - r.min.x) / shape->size.x : 1,
               shape->size.y != 0 ? (r.max.y - r.min.y) / shape->size.y : 1};
        // The geometry is centred on the origin and scaled before it is moved, so a negative scale
        // mirrors it inside the rectangle without shifting it.
        if (flipX) s.x = -s.x;
        if (flipY) s.y = -s.y;
        Affine2 fit = Affine2::translation(r.center()) * Affine2::scale(s);
        ShapeStyle style;
        style.fill = shape->color * color;
        style.outline = shape->outlineColor * color;
        style.outlineWidth = shape->outlineWidth;
        drawShape(list, toPixels * fit, shape->geometry(), style);
        return;
    }

    const AtlasPicture& p = atlas.picture(picture);
    UvRect uv = p.uv;
    // The white block (and the placeholder made of it) is plain colour: painted with the solid
    // texel, a backend can fill it instead of sampling it.
    const AtlasPicture& white = atlas.picture("white");
    if (p.uv.min == white.uv.min && p.uv.max == white.uv.max) uv = {atlas.whiteUv(), atlas.whiteUv()};
    // Swapping texture coordinates instead of corners mirrors the image and leaves the quad where
    // it is.
    if (flipX) std::swap(uv.min.x, uv.max.x);
    if (flipY) std::swap(uv.min.y, uv.max.y);
    Color tint = p.placeholder ? color * Atlas::kPlaceholderColor : color;
    list.addQuad(context.atlasTexture,
                 {toPixels.apply({r.min.x, r.max.y}), toPixels.apply(r.max),
                  toPixels.apply({r.max.x, r.min.y}), toPixels.apply(r.min)},
                 uv, tint);
}

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
    r.base<Renderer>();
    r.field("picture", &SpriteRenderer::picture)
        .field("size", &SpriteRenderer::size)
        .field("pivot", &SpriteRenderer::pivot)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

} // namespace engine
