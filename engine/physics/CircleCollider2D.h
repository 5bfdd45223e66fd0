#pragma once
// A circle collider: `radius` in the object's local units, centred on `offset`. Under a non-uniform
// scale it stays a circle, with the radius scaled by the larger of the object's two world axes.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    [[nodiscard]] WorldShape worldShape(ShapeBuffer& buffer) const override;
    [[nodiscard]] ShapeInputs shapeInputs() const override { return {offset, {radius, 0}, 0}; }

    static void reflect(Reflect<CircleCollider2D>& r);
};

}  // namespace engine
