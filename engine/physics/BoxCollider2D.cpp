/*
 * Turns the box into a single four-cornered polygon for the physics, placed by the object's
 * transform.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/SceneObject.h"

namespace engine {

WorldShape BoxCollider2D::worldShape(ShapeBuffer& buffer) const {
    Vec2 half = size * 0.5f;
    // Counter-clockwise from bottom left: size (2, 1) at offset (1, 0) spans x 0 to 2, y -0.5 to
    // 0.5.
    const Vec2 corners[] = {offset + Vec2{-half.x, -half.y}, offset + Vec2{half.x, -half.y},
                            offset + Vec2{half.x, half.y}, offset + Vec2{-half.x, half.y}};
    const uint32_t sizes[] = {4};
    return buffer.polygons(corners, sizes, Frame2D::of(transform()));
}

void BoxCollider2D::reflect(Reflect<BoxCollider2D>& r) {
    r.base<Collider2D>();
    r.field("size", &BoxCollider2D::size);
}

}  // namespace engine
