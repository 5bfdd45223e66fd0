#pragma once
// Renderer: the base of every component drawn in the world (sprites, shapes, particles, the
// skeleton, world texts). The SceneRenderer draws the active, enabled, visible renderers of a
// scene by (sortingOrder, z far to near, hierarchy order).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Atlas;
class DrawList;

class Renderer : public Component {
public:
    int sortingOrder = 0;         // higher draws later (on top)
    Color color = Color::white();  // multiplied into what is drawn, alpha included
    bool visible = true;           // false skips drawing but keeps the component running

    // The axis-aligned world rectangle this renderer covers.
    [[nodiscard]] virtual Rect worldBounds() const = 0;
    // Adds this renderer's triangles for the frame.
    virtual void draw(DrawList& list, const RenderContext& context) = 0;

    // The map from this object's local x,y to world x,y (rotation, scale and parents included).
    [[nodiscard]] Affine2 localToWorld() const;
    // The atlas of the scene this renderer is in (nullptr when no renderer is attached to it).
    [[nodiscard]] const Atlas* sceneAtlas() const;

    static void reflect(Reflect<Renderer>& r);
};

// The world bounds of a local rectangle under a local-to-world map.
[[nodiscard]] Rect transformedBounds(const Affine2& localToWorld, const Rect& local);

}  // namespace engine
