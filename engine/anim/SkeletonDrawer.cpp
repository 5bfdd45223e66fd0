/*
 * Turns a posed skeleton into draw list entries and measures the area it covers. Both drawSkeleton
 * and skeletonBounds walk the slots in their stored order, skip those showing nothing, and place
 * the attachment by its own placement followed by the bone's world transform. Vector kinds are
 * first converted by geometryOf, while pictures become textured quads.
 */
#include "engine/anim/SkeletonDrawer.h"

#include "engine/render/Atlas.h"
#include "engine/render/Shapes.h"

namespace engine {

namespace {

ShapeGeometry geometryOf(const Attachment& a) {
    ShapeGeometry g;
    g.size = a.size;
    switch (a.kind) {
        case AttachmentKind::Ellipse: g.kind = ShapeKind::Ellipse; break;
        case AttachmentKind::RoundedRect: g.kind = ShapeKind::RoundRect; g.cornerRadius = a.cornerRadius; break;
        case AttachmentKind::Polygon: g.kind = ShapeKind::Polygon; g.points = a.points; break;
        case AttachmentKind::Line:
        // Pictures share this case only to complete the switch: drawSkeleton sends them to
        // drawPicture, and skeletonBounds uses a plain rectangle for them.
        case AttachmentKind::Picture:
            g.kind = ShapeKind::Line;
            g.points = a.points;
            g.lineWidth = a.lineWidth;
            g.closed = a.closed;
            break;
    }
    return g;
}

void drawPicture(DrawList& list, const Affine2& toPixels, const Attachment& a, Color color, const SkeletonPaint& paint) {
    if (!paint.atlas) return;
    const AtlasPicture& picture = paint.atlas->picture(a.picture);
    Vec2 h = a.size * 0.5f;
    // Top-left, top-right, bottom-right, bottom-left of the picture, in a y-up space.
    std::array<Vec2, 4> corners = {toPixels.apply({-h.x, h.y}), toPixels.apply({h.x, h.y}),
                                   toPixels.apply({h.x, -h.y}), toPixels.apply({-h.x, -h.y})};
    // A placeholder is multiplied by its own colour on top of the tint, so slot fades still apply
    // to it.
    if (picture.placeholder) color = color * Atlas::kPlaceholderColor;
    list.addQuad(paint.atlasTexture, corners, picture.uv, color);
}

void drawLine(DrawList& list, const Affine2& toPixels, const Attachment& a, Color color) {
    drawShape(list, toPixels, geometryOf(a), {true, color});
    // A closed line has no ends to cap.
    if (!a.roundCaps || a.closed || a.points.size() < 2) return;
    Vec2 r{a.lineWidth * 0.5f, a.lineWidth * 0.5f};
    drawEllipse(list, toPixels, a.points.front(), r, {true, color});
    drawEllipse(list, toPixels, a.points.back(), r, {true, color});
}

}  // namespace

void drawSkeleton(DrawList& list, const Skeleton& skeleton, const SkeletonPaint& paint) {
    const SkeletonData& data = skeleton.data();
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const Attachment* a = skeleton.shownAttachment(static_cast<int>(i));
        if (!a) continue;
        Color tint = paint.tint * skeleton.slots()[i].color;
        if (tint.a <= 0) continue;
        // Applied from right to left: attachment space, bone space, skeleton units, pixels.
        Affine2 toPixels = paint.toPixels * skeleton.worldTransform(data.slots[i].bone) * a->placement;
        switch (a->kind) {
            case AttachmentKind::Picture: drawPicture(list, toPixels, *a, tint, paint); break;
            case AttachmentKind::Line: drawLine(list, toPixels, *a, a->fill * tint); break;
            default:
                drawShape(list, toPixels, geometryOf(*a),
                          {a->filled, a->fill * tint, a->outline * tint, a->outlineWidth});
                break;
        }
    }
}

Rect skeletonBounds(const Skeleton& skeleton) {
    const SkeletonData& data = skeleton.data();
    bool any = false;
    Rect bounds;
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const Attachment* a = skeleton.shownAttachment(static_cast<int>(i));
        if (!a) continue;
        Rect local = a->kind == AttachmentKind::Picture ? Rect::fromCenter({0, 0}, a->size)
                                                        : shapeBounds(geometryOf(*a), a->outlineWidth);
        Affine2 m = skeleton.worldTransform(data.slots[i].bone) * a->placement;
        // All four corners are transformed since the rectangle may be turned: 4 by 2 at 90 degrees
        // covers 2 by 4. At angles in between, the box can be larger than the shape.
        const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
        for (Vec2 c : corners) {
            Vec2 p = m.apply(c);
            // The first corner starts the bounds, so the default Rect never takes part in the
            // merge.
            bounds = any ? bounds.merged({p, p}) : Rect{p, p};
            any = true;
        }
    }
    return any ? bounds : Rect{};
}

}  // namespace engine
