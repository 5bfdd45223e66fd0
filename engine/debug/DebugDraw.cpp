/*
 * Draws a debugging overlay into the frame's draw list: outlines of interface elements that take
 * touches, shapes supplied by registered sources, and the outlines and names of colliders. The
 * interface pass works in pixels and needs only a scene; the other two map world units to pixels
 * and so also need a camera. Sources fill a shared shape list that is emptied and refilled on each
 * pass. Line and label sizes follow the height of the target, and labels are left out when there
 * is no font library.
 */
#include "engine/debug/DebugDraw.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugText.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

#include <array>

namespace engine {

namespace {

// Scaled by labelPixels: a target 1080 high gets 16, one 540 high would get 8 and is raised to the
// minimum of 10.
constexpr float kLabelPixels = 16.0f; // label height on a 1080-pixel-high target
constexpr float kPointRadius = 6.0f;  // pixels

// One active, enabled graphic that is a raycast target is enough; an object without graphics gets
// no outline, even if other components sit on it.
bool takesTouches(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

// Labels keep their size relative to the frame, so a contact sheet's small frames stay readable.
float labelPixels(const RenderContext& context) {
    return std::max(10.0f, kLabelPixels * context.height / 1080.0f);
}
// Outlines at least two pixels wide, so that they survive a frame shrunk into a contact sheet.
float linePixels(const RenderContext& context) {
    // A height of 1080 gives 3 pixels; from 720 down the result stays at 2.
    return std::max(2.0f, 3.0f * context.height / 1080.0f);
}

} // namespace

void DebugShapes::rect(const Rect& world, Color color, std::string label) {
    shapes_.push_back({Shape::Kind::Rect, world, color, std::move(label)});
}

// Only y matters: the rectangle is collapsed to a single point, and drawSources stretches the line
// across whatever the view shows at that moment.
void DebugShapes::horizontalLine(float y, Color color, std::string label) {
    shapes_.push_back({Shape::Kind::HorizontalLine, {{0, y}, {0, y}}, color, std::move(label)});
}

void DebugShapes::verticalLine(float x, Color color, std::string label) {
    shapes_.push_back({Shape::Kind::VerticalLine, {{x, 0}, {x, 0}}, color, std::move(label)});
}

// Both corners hold the point; drawSources reads only min.
void DebugShapes::point(Vec2 world, Color color, std::string label) {
    shapes_.push_back({Shape::Kind::Point, {world, world}, color, std::move(label)});
}

DebugDraw::DebugDraw(SceneRenderer& renderer, FontLibrary* fonts) : renderer_(renderer), fonts_(fonts) {}

// The interface pass comes before the camera test because it uses screenToPixels, so a scene
// without a camera still shows its touch areas.
void DebugDraw::draw(DrawList& list, const RenderContext& context) {
    if (!enabled_ || !context.scene) return;
    drawInterface(list, context);
    if (!context.hasCamera) return;
    drawSources(list, context);
    drawColliders(list, context);
}

// Uses labelPixels_, which the calling pass must have set for the current target beforehand.
void DebugDraw::label(DrawList& list, Vec2 pixel, const std::string& text, Color color) {
    if (fonts_ && !text.empty())
        drawLabel(list, renderer_.device(), *fonts_, pixel, text, labelPixels_, color);
}

void DebugDraw::drawColliders(DrawList& list, const RenderContext& context) {
    ShapeBuffer buffer;
    labelPixels_ = labelPixels(context);
    // Points at the object's own name instead of copying it, so the list must not outlive this
    // call, and the tree must not change before the names are drawn.
    struct Name {
        Vec2 at;
        const std::string* text;
        Color color;
    };
    std::vector<Name> names;
    // A name sits at the middle of the part of its collider in view, so a touch area that reaches
    // past the edge of the view (under the interface) still shows whose it is.
    const Affine2 pixelsToWorld = context.worldToPixels.inverse();
    // Pixel y grows downward and world y upward, so the bottom left pixel (0, height) gives the
    // view's minimum and the top right (width, 0) its maximum.
    const Rect view{pixelsToWorld.apply({0, static_cast<float>(context.height)}),
                    pixelsToWorld.apply({static_cast<float>(context.width), 0})};
    context.scene->forEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            const auto* collider = dynamic_cast<const Collider2D*>(component.get());
            if (!collider || !collider->inWorld()) continue;
            const Color color = collider->isTrigger ? kTriggerColor : kColliderColor;
            // One buffer serves all colliders: the parts of a shape are read back from it, so each
            // shape must be drawn before the next clear.
            buffer.clear();
            const WorldShape shape = collider->worldShape(buffer);
            if (shape.empty()) continue;
            if (shape.isCircle) {
                outline_.clear();
                appendEllipsePoints(outline_, shape.center, {shape.radius, shape.radius},
                                    context.pixelsPerUnit);
                // The points are in world units, so the width is too: 3 pixels at 100 pixels per
                // unit is 0.03. The last argument closes the outline.
                drawPolyline(list, context.worldToPixels, outline_,
                             linePixels(context) / context.pixelsPerUnit, color, true);
            }
            // A circle has been drawn above and skips this loop; other shapes get one closed
            // outline per part.
            for (uint32_t i = 0; !shape.isCircle && i < shape.partCount; ++i)
                drawPolyline(list, context.worldToPixels, buffer.part(shape, i),
                             linePixels(context) / context.pixelsPerUnit, color, true);
            // With a collider spanning x 0 to 10 and a view from 6 to 20, the name goes to x 8.
            // Maximum below minimum means that nothing is in view, and the name is dropped.
            const Rect shown = shape.bounds.intersected(view);
            if (shown.max.x >= shown.min.x && shown.max.y >= shown.min.y)
                names.push_back({context.worldToPixels.apply(shown.center()), &object.name, color});
        }
    });
    // Names after every outline, so that no outline crosses a name.
    for (const Name& name : names)
        label(list, name.at, *name.text, name.color);
}

void DebugDraw::drawInterface(DrawList& list, const RenderContext& context) {
    std::vector<Canvas*> canvases;
    collectCanvases(*context.scene, canvases);
    for (Canvas* canvas : canvases) {
        walkCanvas(*canvas, context.screenToPixels, [&](const UiElement& e) {
            // An element without a rect is skipped unless it is the canvas's own object.
            if ((!e.rect && &e.object != &e.canvas.object()) || !takesTouches(e.object)) return;
            const Rect& r = e.rectangle;
            // Each corner is transformed separately, in order around the edge, so a rotated
            // element keeps its true outline. The results are pixels already, hence the identity
            // transform and the undivided line width below.
            const std::array<Vec2, 4> corners{e.toPixels.apply(r.min), e.toPixels.apply({r.max.x, r.min.y}),
                                              e.toPixels.apply(r.max), e.toPixels.apply({r.min.x, r.max.y})};
            // The element's clip also cuts its outline; push and pop must stay paired, or the clip
            // would carry over to what is drawn next.
            if (e.clip) list.pushClip(*e.clip);
            drawPolyline(list, Affine2::identity(), corners, linePixels(context), kInterfaceColor, true);
            if (e.clip) list.popClip();
        });
    }
}

void DebugDraw::drawSources(DrawList& list, const RenderContext& context) {
    // Sources append to this list, so without the clear the shapes of earlier frames would be
    // drawn again.
    shapes_.clear();
    for (const Source& source : sources_)
        source(*context.scene, shapes_);
    labelPixels_ = labelPixels(context);
    const Affine2 pixelsToWorld = context.worldToPixels.inverse();
    const Vec2 viewMin = pixelsToWorld.apply({0, static_cast<float>(context.height)});
    const Vec2 viewMax = pixelsToWorld.apply({static_cast<float>(context.width), 0});
    // Converted to world units, because the lines below go through worldToPixels.
    const float width = linePixels(context) / context.pixelsPerUnit;
    for (const DebugShapes::Shape& s : shapes_.shapes()) {
        using Kind = DebugShapes::Shape::Kind;
        Vec2 labelAt;
        switch (s.kind) {
        case Kind::Rect: {
            const std::array<Vec2, 4> corners{s.rect.min, Vec2{s.rect.max.x, s.rect.min.y}, s.rect.max,
                                              Vec2{s.rect.min.x, s.rect.max.y}};
            drawPolyline(list, context.worldToPixels, corners, width, s.color, true);
            labelAt = Vec2{s.rect.center().x, s.rect.max.y};
            break;
        }
        case Kind::HorizontalLine: {
            const std::array<Vec2, 2> ends{Vec2{viewMin.x, s.rect.min.y}, Vec2{viewMax.x, s.rect.min.y}};
            drawPolyline(list, context.worldToPixels, ends, width, s.color, false);
            // The label sits a fifth of the way in from the left: at x -6 for a view from -10 to
            // 10. Vertical lines do the same from the bottom.
            labelAt = Vec2{viewMin.x + (viewMax.x - viewMin.x) * 0.2f, s.rect.min.y};
            break;
        }
        case Kind::VerticalLine: {
            const std::array<Vec2, 2> ends{Vec2{s.rect.min.x, viewMin.y}, Vec2{s.rect.min.x, viewMax.y}};
            drawPolyline(list, context.worldToPixels, ends, width, s.color, false);
            labelAt = Vec2{s.rect.min.x, viewMin.y + (viewMax.y - viewMin.y) * 0.2f};
            break;
        }
        case Kind::Point: {
            ShapeStyle dot;
            dot.fill = s.color;
            // The centre is converted first and the radius is given in pixels, so a point keeps
            // its size at any zoom.
            drawEllipse(list, Affine2::identity(), context.worldToPixels.apply(s.rect.min),
                        {kPointRadius, kPointRadius}, dot);
            labelAt = s.rect.min;
            break;
        }
        }
        label(list, context.worldToPixels.apply(labelAt), s.label, s.color);
    }
}

} // namespace engine
