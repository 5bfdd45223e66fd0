/*
 * Lays one line of text out around the origin, then carries it to `at` with a y flip, over a
 * translucent plate drawn first. The returned plate lets a caller stack the next label under it.
 */
#include "engine/debug/DebugText.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextDraw.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {
constexpr Color kPlate{0, 0, 0, 0.6f};
}

Rect drawLabel(DrawList& list, RenderDevice& device, FontLibrary& fonts, Vec2 at, std::string_view text,
               float pixelSize, Color color, LabelAnchor anchor) {
    const Font* font = fonts.font(FontStyle::Bold);
    if (!font || text.empty()) return {};
    LayoutStyle style;
    style.size = pixelSize;
    style.wrap = false;
    if (anchor == LabelAnchor::TopLeft) {
        style.horizontal = HorizontalAlignment::Left;
        style.vertical = VerticalAlignment::Top;
    }
    const TextLayout layout = layoutText(*font, text, style, Rect{{0, 0}, {0, 0}});
    // Layout units are pixels with y up; the target's y runs down.
    const float pad = pixelSize * 0.2f;
    // Moves top-left text one pad right and down, so that the plate's corner, not the text's,
    // lands on `at`: at 20 pixels the pad is 4, added here and taken off again below.
    const Vec2 shift = anchor == LabelAnchor::TopLeft ? Vec2{pad, -pad} : Vec2{0, 0};
    const Affine2 toPixels{{1, 0}, {0, -1}, at + Vec2{shift.x, -shift.y}};
    const Rect plate{
        {at.x + shift.x + layout.bounds.min.x - pad, at.y - shift.y - layout.bounds.max.y - pad},
        {at.x + shift.x + layout.bounds.max.x + pad, at.y - shift.y - layout.bounds.min.y + pad}};
    ShapeStyle fill;
    fill.fill = kPlate;
    drawRect(list, Affine2::identity(), plate, fill);
    drawText(list, toPixels, layout, *font, fonts.atlas(device), color);
    return plate;
}

} // namespace engine
