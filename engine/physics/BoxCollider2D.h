#pragma once
// A rectangle collider: `size` in the object's local units, centred on `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    [[nodiscard]] WorldShape worldShape(ShapeBuffer& buffer) const override;
    [[nodiscard]] ShapeInputs shapeInputs() const override { return {offset, size, 0}; }

    static void reflect(Reflect<BoxCollider2D>& r);
};

}  // namespace engine
