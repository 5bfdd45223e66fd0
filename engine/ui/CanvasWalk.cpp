/*
 * Lays out canvases and visits their objects in one descent, for callers that draw, hit-test or
 * only want positions brought up to date. walkCanvas places the canvas and builds its map to
 * target pixels; Walk then recurses, handing each level the parent's map, rectangle and clip. An
 * object is laid out before it is visited, and visited before its children.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Walk {
    Canvas& canvas;
    const std::function<void(const UiElement&)>& visit;

    // `parentRect` is the parent's rectangle (empty when it has none), known from the level above.
    void object(SceneObject& o, const Affine2& parentToPixels, const Rect& parentRect,
                const std::optional<PixelRect>& clip, bool isRoot) {
        auto* rect = o.getComponent<RectTransform>();
        Rect own{};
        if (isRoot) {
            own = Rect::fromCenter({0, 0}, canvas.size());  // the screen in canvas units
        } else if (rect) {
            // Synced before localAffine reads the transform below, so the map follows this pass's
            // layout.
            rect->syncWithin(parentRect);
            own = rect->rectWithin(parentRect);
        }
        // Runs before the children are reached, so the anchors and positions it writes take effect
        // in this same pass.
        if (auto* grid = o.getComponent<GridLayout>(); grid && rect && grid->isActiveAndEnabled()) grid->arrangeWithin(own);
        // For the root, walkCanvas has already multiplied in the canvas object's own map; applying
        // it here again would double it.
        const Affine2 toPixels = isRoot ? parentToPixels : parentToPixels * localAffine(o);
        visit(UiElement{o, canvas, rect, own, toPixels, clip});

        // The visit above got the outer clip: a mask cuts its children, not its own object.
        std::optional<PixelRect> childClip = clip;
        if (auto* mask = o.getComponent<Mask>(); mask && rect && mask->isActiveAndEnabled()) {
            const PixelRect bounds = pixelBounds(toPixels, own);
            childClip = clip ? intersect(*clip, bounds) : bounds;
        }
        // Children may be added by what a visit runs; walk by index.
        for (size_t i = 0; i < o.childCount(); ++i) {
            SceneObject* child = o.child(i);
            if (child && child->activeSelf()) object(*child, toPixels, own, childClip, false);
        }
    }
};

// The world map of an object through all its parents.
Affine2 worldAffine(const SceneObject& o) {
    Affine2 map = localAffine(o);
    // The parent's map goes on the left because it applies after the child's.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) map = localAffine(*p) * map;
    return map;
}

}  // namespace

Affine2 localAffine(const SceneObject& o) {
    const Transform& t = o.transform();
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    // The images of the x and y axes, then the offset. Scale (2, 3) turned 90 degrees gives axes
    // (0, 2) and (-3, 0).
    return {q.rotate({s.x, 0, 0}).xy(), q.rotate({0, s.y, 0}).xy(), t.localPosition().xy()};
}

PixelRect pixelBounds(const Affine2& toPixels, const Rect& rect) {
    const Vec2 corners[] = {toPixels.apply(rect.min), toPixels.apply({rect.min.x, rect.max.y}), toPixels.apply(rect.max),
                            toPixels.apply({rect.max.x, rect.min.y})};
    // Takes all four corners, since a turn or a negative scale can make any of them the outermost.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    // Rounds the edges, not the size, so touching boxes stay touching: 10.4 to 20.6 becomes 10 to
    // 21, width 11.
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    return {left, top, std::max(0, static_cast<int>(std::lround(x1)) - left), std::max(0, static_cast<int>(std::lround(y1)) - top)};
}

void collectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.forEachObject([&out](SceneObject& o) {
        if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled() && canvas->isRoot()) {
            out.push_back(canvas);
        }
    });
    // forEachObject walks in hierarchy order, so a stable sort keeps it among equal sort orders.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void walkCanvas(Canvas& canvas, const Affine2& screenToTarget, const std::function<void(const UiElement&)>& visit) {
    // Comes first because the maps below read the canvas object's transform.
    canvas.place();
    Walk walk{canvas, visit};
    // Read from the right: canvas space to world, to screen pixels, to target pixels.
    walk.object(canvas.object(), screenToTarget * canvas.worldToScreen() * worldAffine(canvas.object()), Rect{},
                std::nullopt, true);
}

void layoutCanvases(const Scene& scene) {
    std::vector<Canvas*> canvases;
    collectCanvases(scene, canvases);
    const std::function<void(const UiElement&)> nothing = [](const UiElement&) {};
    for (Canvas* canvas : canvases) walkCanvas(*canvas, Affine2::identity(), nothing);
}

}  // namespace engine
