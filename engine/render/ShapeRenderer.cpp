/*
 * Turns the component's editable fields into one geometry description that both bounds and drawing
 * start from, so the two agree on the shape. An unknown shape name draws nothing.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Shapes.h"

namespace engine {

bool ShapeRenderer::geometry(ShapeGeometry& out) const {
    std::optional<ShapeKind> kind = parseShapeKind(shape);
    if (!kind) {
        if (!reportedUnknown_) log("RENDER: unknown shape \"", shape, "\" on ", object().path());
        // Never cleared, so a component that is asked for its geometry every frame does not flood
        // the log.
        reportedUnknown_ = true;
        return false;
    }
    // Kept as a member so that repeated calls reuse its storage.
    points2d_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) points2d_[i] = points[i].xy();
    out = {*kind, size, cornerRadius, points2d_, lineWidth, closed};
    return true;
}

Rect ShapeRenderer::worldBounds() const {
    ShapeGeometry g;
    Rect local = geometry(g) ? shapeBounds(g, outlineWidth) : Rect{};
    return transformedBounds(localToWorld(), local);
}

void ShapeRenderer::draw(DrawList& list, const RenderContext& context) {
    ShapeGeometry g;
    if (!geometry(g)) return;
    ShapeStyle style;
    style.filled = filled;
    style.fill = color;
    // Fading the main colour fades the outline too: alphas of 0.5 and 0.5 give 0.25.
    style.outline = outlineColor.withAlpha(outlineColor.a * color.a);
    style.outlineWidth = outlineWidth;
    // The right-hand map applies first: local to world, then world to pixels.
    drawShape(list, context.worldToPixels * localToWorld(), g, style);
}

void ShapeRenderer::reflect(Reflect<ShapeRenderer>& r) {
    r.base<Renderer>();
    r.field("shape", &ShapeRenderer::shape)
        .field("size", &ShapeRenderer::size)
        .field("cornerRadius", &ShapeRenderer::cornerRadius)
        .field("points", &ShapeRenderer::points)
        .field("lineWidth", &ShapeRenderer::lineWidth)
        .field("closed", &ShapeRenderer::closed)
        .field("filled", &ShapeRenderer::filled)
        .field("outlineColor", &ShapeRenderer::outlineColor)
        .field("outlineWidth", &ShapeRenderer::outlineWidth);
}

}  // namespace engine
