#pragma once
// The walk over interface trees shared by drawing and the event system: canvases in drawing order,
// each laid out on the way down (canvas placement, grid layouts, rect transforms), every active
// object visited parents first, so the last one visited is drawn on top.

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderDevice.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

struct UiElement {
    SceneObject& object;
    Canvas& canvas;
    RectTransform* rect;               // nullptr for an object without one
    Rect rectangle;                    // rect's rectangle in the object's space (empty without one)
    Affine2 toPixels;                  // the object's space to target pixels
    std::optional<PixelRect> clip;     // the masks above it, intersected (nullopt: not clipped)
};

// The active root canvases of a scene in drawing order: sort order, then hierarchy order.
void collectCanvases(const Scene& scene, std::vector<Canvas*>& out);
// Lays out one canvas and visits every active object of it in drawing order. `screenToTarget` maps
// screen pixels (bottom-left origin, y up) to the pixels drawn to; identity for raycasts, which
// then work in screen pixels.
void walkCanvas(Canvas& canvas, const Affine2& screenToTarget, const std::function<void(const UiElement&)>& visit);
// Lays out every active canvas of the scene (positions become current for code that reads them).
void layoutCanvases(const Scene& scene);

// The bounding box in target pixels of a rectangle mapped through `toPixels`.
[[nodiscard]] PixelRect pixelBounds(const Affine2& toPixels, const Rect& rect);
// The 2D map of an object's space into its parent's space (z dropped: the camera looks along z).
[[nodiscard]] Affine2 localAffine(const SceneObject& object);

}  // namespace engine
