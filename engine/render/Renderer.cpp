/*
 * Flattens an object's 3D transform to a 2D map and boxes transformed rectangles, so that derived
 * renderers can share both.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"

namespace engine {

Affine2 Renderer::localToWorld() const {
    const Transform& t = transform();
    // Subtracting the mapped origin strips the translation, leaving pure axis directions.
    Vec3 origin = t.transformPoint({0, 0, 0});
    Vec3 x = t.transformPoint({1, 0, 0}) - origin;
    Vec3 y = t.transformPoint({0, 1, 0}) - origin;
    return {x.xy(), y.xy(), origin.xy()};
}

const Atlas* Renderer::sceneAtlas() const { return scene().system<Atlas>(); }

void Renderer::reflect(Reflect<Renderer>& r) {
    r.field("sortingOrder", &Renderer::sortingOrder).field("color", &Renderer::color).field("visible", &Renderer::visible);
}

Rect transformedBounds(const Affine2& m, const Rect& local) {
    // Rotation can make any corner extreme: a unit square turned 45 degrees needs a box about 1.41
    // wide.
    Vec2 corners[4] = {m.apply(local.min), m.apply({local.max.x, local.min.y}), m.apply(local.max),
                       m.apply({local.min.x, local.max.y})};
    Rect r{corners[0], corners[0]};
    for (Vec2 c : corners) r = r.merged({c, c});
    return r;
}

}  // namespace engine
