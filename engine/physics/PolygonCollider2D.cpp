/*
 * Both the shape and the change report go through parts(), which compares the points with the copy
 * it split last and, when they differ, splits again and raises the revision.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

const ConvexParts& PolygonCollider2D::parts() const {
    // The flag matters for a collider without points: its empty list equals the initial empty
    // copy, and the problem would never be logged.
    if (partsValid_ && partsOf_ == points) return parts_;
    partsOf_ = points;
    partsValid_ = true;
    ++partsRevision_;
    std::vector<Vec2> flat;
    flat.reserve(points.size());
    for (const Vec3& p : points) flat.push_back(p.xy());
    std::string problem = decomposePolygon(flat, parts_);
    if (!problem.empty())
        log("PHYSICS: polygon collider on ", object().path(), " collides with nothing: ", problem);
    return parts_;
}

WorldShape PolygonCollider2D::worldShape(ShapeBuffer& buffer) const {
    const ConvexParts& local = parts();
    Frame2D frame = Frame2D::of(transform());
    // The offset is in local units, so it goes through the object's frame before becoming the new
    // origin.
    frame.origin = frame.apply(offset);
    return buffer.polygons(local.points, local.sizes, frame);
}

Collider2D::ShapeInputs PolygonCollider2D::shapeInputs() const {
    (void)parts();
    // The revision stands for the points, so parts() has to run first to bring it up to date.
    return {offset, {}, partsRevision_};
}

void PolygonCollider2D::reflect(Reflect<PolygonCollider2D>& r) {
    r.base<Collider2D>();
    r.field("points", &PolygonCollider2D::points);
}

}  // namespace engine
