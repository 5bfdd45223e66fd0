/*
 * Turns the authored radius and offset into a world circle through the object's transform frame,
 * built anew on each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/SceneObject.h"

namespace engine {

WorldShape CircleCollider2D::worldShape(ShapeBuffer& buffer) const {
    Frame2D frame = Frame2D::of(transform());
    // World axes of lengths 2 and 3 make radius 0.5 into 1.5.
    float scale = std::max(frame.axisX.length(), frame.axisY.length());
    return buffer.circle(frame.apply(offset), radius * scale, frame.z);
}

void CircleCollider2D::reflect(Reflect<CircleCollider2D>& r) {
    r.base<Collider2D>();
    r.field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
