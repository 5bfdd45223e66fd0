#pragma once
// A polygon collider: `points` in the object's local units (x and y; z is ignored), moved by
// `offset`, in either winding. A concave polygon is split into convex parts; a polygon that crosses
// itself or has no area logs one "PHYSICS: ..." line (each time its points change) and collides
// with nothing.

#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonDecomposition.h"

#include <vector>

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    // Vec3 so that content files write them as any point list ([x, y] or [x, y, z]).
    std::vector<Vec3> points;

    [[nodiscard]] WorldShape worldShape(ShapeBuffer& buffer) const override;
    [[nodiscard]] ShapeInputs shapeInputs() const override;

    static void reflect(Reflect<PolygonCollider2D>& r);

private:
    // The convex parts of `points`, worked out again whenever the points change.
    const ConvexParts& parts() const;
    mutable std::vector<Vec3> partsOf_;
    mutable ConvexParts parts_;
    mutable bool partsValid_ = false;
    mutable uint64_t partsRevision_ = 0;
};

}  // namespace engine
