/*
 * Provides the scale, painter, text records and press tracker that the overlays share. A painter
 * serves one draw: its constructor empties the label list, then its methods pass shapes to the
 * draw list along with the context's matrix from screen points to pixels. Texts are also recorded
 * as labels, in the order drawn. The press tracker is independent of painting and keeps its finger
 * and element from frame to frame, so it has to be stepped every frame.
 */
#include "engine/overlays/OverlayKit.h"

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

float overlayUnit(Vec2 screenSize) {
    // The tighter side decides: 2400 x 1080 gives min(1.25, 1) = 1, so the extra width becomes
    // margin instead of enlarging the overlay.
    return std::min(screenSize.x / 1920.0f, screenSize.y / 1080.0f);
}

OverlayLabel& OverlayLabels::add() {
    // clear() only resets count_, so a reused entry still holds an older text and the caller must
    // overwrite every field. Growing the vector can move the entries, so a returned reference is
    // good only until the next add().
    if (count_ == labels_.size()) labels_.emplace_back();
    return labels_[count_++];
}

OverlayPainter::OverlayPainter(DrawList& list, const RenderContext& context, FontLibrary* fonts,
                               RenderDevice& device, OverlayLabels& labels)
    : list_(list), context_(context), fonts_(fonts), glyphs_(fonts ? &fonts->atlas(device) : nullptr),
      labels_(labels) {
    // Runs even when there are no fonts, so texts of an earlier frame never pass for this one's.
    labels_.clear();
}

namespace {

ShapeStyle styleOf(Color fill, Color outline, float outlineWidth) {
    ShapeStyle style;
    style.fill = fill;
    style.outline = outline;
    // A fully transparent outline gets width 0 whatever width was asked for.
    style.outlineWidth = outline.a > 0 ? outlineWidth : 0;
    return style;
}

} // namespace

void OverlayPainter::rect(const Rect& area, Color fill) {
    drawRect(list_, context_.screenToPixels, area, styleOf(fill, Color::clear(), 0));
}

void OverlayPainter::roundRect(const Rect& area, float radius, Color fill, Color outline,
                               float outlineWidth) {
    drawRoundRect(list_, context_.screenToPixels, area, radius, styleOf(fill, outline, outlineWidth));
}

void OverlayPainter::circle(Vec2 centre, float radius, Color fill, Color outline, float outlineWidth) {
    drawEllipse(list_, context_.screenToPixels, centre, {radius, radius},
                styleOf(fill, outline, outlineWidth));
}

void OverlayPainter::star(Vec2 centre, float radius, Color fill, Color outline, float outlineWidth) {
    std::array<Vec2, 10> points;
    for (size_t i = 0; i < points.size(); ++i) {
        // Ten corners 36 degrees apart, starting straight up, alternate between tip and notch: for
        // radius 58, corner 0 is a tip at 90 degrees and corner 1 a notch 26.1 out at 126 degrees.
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;
        points[i] = centre + Vec2{std::cos(angle), std::sin(angle)} * r;
    }
    drawPolygon(list_, context_.screenToPixels, points, styleOf(fill, outline, outlineWidth));
}

void OverlayPainter::polygon(std::span<const Vec2> points, Color fill) {
    drawPolygon(list_, context_.screenToPixels, points, styleOf(fill, Color::clear(), 0));
}

void OverlayPainter::line(Vec2 from, Vec2 to, float width, Color color) {
    const std::array<Vec2, 2> points{from, to};
    drawPolyline(list_, context_.screenToPixels, points, width, color, false);
}

void OverlayPainter::picture(std::string_view name, const Rect& area, Color tint) {
    if (!context_.atlas) return;
    const AtlasPicture& pic = context_.atlas->picture(name);
    Rect target = area;
    // A picture with an empty side has no aspect to divide by, so it skips the fitting and fills
    // the whole area.
    if (pic.pixelSize.x > 0 && pic.pixelSize.y > 0) {
        const float aspect = pic.pixelSize.x / pic.pixelSize.y;
        const Vec2 size = area.size();
        // In a 200 x 100 area (ratio 2), a square picture is limited by height and becomes 100 x
        // 100, while a 4:1 picture is limited by width and becomes 200 x 50.
        target = Rect::fromCenter(area.center(), size.x / size.y > aspect ? Vec2{size.y * aspect, size.y}
                                                                          : Vec2{size.x, size.x / aspect});
    }
    const Affine2& m = context_.screenToPixels;
    const Color color = pic.placeholder ? Atlas::kPlaceholderColor * tint : tint;
    list_.addQuad(context_.atlasTexture,
                  {m.apply({target.min.x, target.max.y}), m.apply(target.max),
                   m.apply({target.max.x, target.min.y}), m.apply(target.min)},
                  pic.uv, color);
}

void OverlayPainter::text(std::string_view utf8, const Rect& box, const OverlayText& look) {
    if (!fonts_ || !glyphs_ || utf8.empty()) return;
    const Font* font = fonts_->font(look.style);
    if (!font) return;
    LayoutStyle style;
    style.size = look.size;
    style.horizontal = look.align;
    style.vertical = VerticalAlignment::Middle;
    style.wrap = look.wrap;
    style.autoShrink = true;
    // Taken only after the early returns above, so a skipped text leaves no empty record.
    OverlayLabel& label = labels_.add();
    label.text.assign(utf8);
    label.box = box;
    label.look = look;
    // The layout is built inside the record and drawn from there, so a check measures exactly what
    // was drawn.
    layoutText(*font, utf8, style, box, label.layout);
    drawText(list_, context_.screenToPixels, label.layout, *font, *glyphs_, look.color, look.effect);
}

int OverlayPress::step(const Touch* touch, const HitTest& hitTest) {
    if (!touch) {
        reset(); // the finger went without an end (the window lost it)
        return -1;
    }
    switch (touch->phase) {
    case TouchPhase::Began:
        finger_ = touch->fingerId;
        // A touch that begins beside every element holds -1, and sliding onto one later does not
        // press it.
        held_ = hitTest(touch->position);
        return -1;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        return -1;
    case TouchPhase::Ended: {
        if (touch->fingerId != finger_) return -1;
        // Movement is ignored in between, so sliding off and back still counts; beginning on
        // element 2 and ending on 3 gives -1.
        const int pressed = held_ >= 0 && hitTest(touch->position) == held_ ? held_ : -1;
        reset();
        return pressed;
    }
    case TouchPhase::Cancelled:
        reset();
        return -1;
    }
    return -1;
}

} // namespace engine
