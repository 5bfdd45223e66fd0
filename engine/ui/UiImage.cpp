/*
 * Draws an image in one of three ways, tried in order: a vector shape, a plain or rounded
 * rectangle, or a textured quad from the atlas. Each applies the fill amount differently: the
 * shape is clipped, the rectangle is shortened, and the quad is shortened together with its
 * texture coordinates.
 */
#include "engine/ui/UiImage.h"

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

namespace engine {
namespace {

// The largest rectangle of the given aspect (width / height) centred inside `area`.
Rect fitInside(const Rect& area, float aspect) {
    const Vec2 size = area.size();
    if (aspect <= 0 || size.x <= 0 || size.y <= 0) return area;
    // A 200 by 100 area is wider than aspect 1, so the height decides and gives 100 by 100; for
    // aspect 4 the width decides and gives 200 by 50.
    Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    return Rect::fromCenter(area.center(), fitted);
}

// The part of `area` a horizontal fill shows.
Rect filledPart(const Rect& area, float amount, bool fromRight) {
    Rect part = area;
    // For an area from 0 to 200 and an amount of 0.25, the part is 0 to 50, or 150 to 200 from the
    // right.
    const float width = area.size().x * amount;
    if (fromRight) part.min.x = area.max.x - width;
    else part.max.x = area.min.x + width;
    return part;
}

}  // namespace

void UiImage::drawGraphic(UiDrawContext& context, const Affine2& toPixels, const Rect& rect) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0 || color.a <= 0) return;

    const AtlasShape* shape = context.pictures && !picture.empty() ? context.pictures->shape(picture) : nullptr;
    if (shape) {
        // A vector picture: its geometry, centred on the origin at shape->size, is fitted to the
        // rectangle as sprites fit it.
        if (shape->size.x <= 0 || shape->size.y <= 0) return;
        const Rect target = preserveAspect ? fitInside(rect, shape->size.x / shape->size.y) : rect;
        const Vec2 scale{target.size().x / shape->size.x, target.size().y / shape->size.y};
        // Scales the shape about its origin first, then moves it to the target's centre; toPixels
        // is applied after that.
        const Affine2 fit = Affine2::translation(target.center()) * Affine2::scale(scale);
        ShapeStyle style;
        style.fill = shape->color * color;
        style.outline = shape->outlineColor * color;
        style.outlineWidth = shape->outlineWidth;
        const bool clipped = amount < 1;
        // The geometry is drawn whole, so a partial fill needs a clip, and the pop below must run
        // under the same condition.
        if (clipped) context.list.pushClip(pixelBounds(toPixels, filledPart(target, amount, fillFromRight)));
        drawShape(context.list, toPixels * fit, shape->geometry(), style);
        if (clipped) context.list.popClip();
        return;
    }

    // A named picture also ends up here when the context has no atlas.
    if (picture.empty() || !context.pictures) {
        ShapeStyle style;
        style.fill = color;
        const Rect part = filledPart(rect, amount, fillFromRight);
        if (cornerRadius > 0) drawRoundRect(context.list, toPixels, part, cornerRadius, style);
        else drawRect(context.list, toPixels, part, style);
        return;
    }

    const AtlasPicture& pic = context.pictures->picture(picture);
    const Rect target = preserveAspect && pic.pixelSize.y > 0 ? fitInside(rect, pic.pixelSize.x / pic.pixelSize.y) : rect;
    const Rect part = filledPart(target, amount, fillFromRight);
    UvRect uv = pic.uv;
    // With u from 0.2 to 0.6 and an amount of 0.25, the cut is 0.3, leaving 0.2 to 0.3, or 0.5 to
    // 0.6 from the right. Trimming by the same share as the rectangle keeps the picture
    // unsqueezed.
    const float cut = (pic.uv.max.x - pic.uv.min.x) * (1 - amount);
    if (fillFromRight) uv.min.x += cut;
    else uv.max.x -= cut;
    const Color tint = pic.placeholder ? Atlas::kPlaceholderColor * color : color;
    // Corners run top-left, top-right, bottom-right, bottom-left, with y pointing up.
    context.list.addQuad(context.picturesTexture,
                         {toPixels.apply({part.min.x, part.max.y}), toPixels.apply(part.max),
                          toPixels.apply({part.max.x, part.min.y}), toPixels.apply(part.min)},
                         uv, tint);
}

void UiImage::reflect(Reflect<UiImage>& r) {
    r.base<Graphic>();
    r.field("picture", &UiImage::picture)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillFromRight", &UiImage::fillFromRight);
}

}  // namespace engine
