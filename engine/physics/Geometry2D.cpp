/*
 * Carries collider shapes from local to world space and tests them against each other and against
 * points. ShapeBuffer appends the transformed points of each polygon and hands back a WorldShape
 * holding indices into its arrays, so a shape is readable only with the buffer that built it,
 * until clear(). Tests reject by bounds first, then go part by part to the convex and circle
 * functions at the end.
 */
#include "engine/physics/Geometry2D.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Parts smaller than this (in square world units) have no area worth testing.
constexpr float kMinArea = 1e-12f;

// True when the projections of a and b on the normals of a's edges leave a gap on one of them.
bool separatedByEdgesOf(std::span<const Vec2> a, std::span<const Vec2> b) {
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 edge = a[(i + 1) % a.size()] - a[i];
        Vec2 axis{-edge.y, edge.x};
        // A repeated point gives a zero axis, on which everything projects to 0 and no gap can
        // show.
        if (axis.x == 0 && axis.y == 0) continue;
        float minA = std::numeric_limits<float>::max(), maxA = -minA;
        for (Vec2 p : a) {
            float d = axis.dot(p);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        float minB = std::numeric_limits<float>::max(), maxB = -minB;
        for (Vec2 p : b) {
            float d = axis.dot(p);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // Strict comparisons: ranges 0 to 1 and 1 to 2 touch, so they leave no gap.
        if (maxA < minB || maxB < minA) return true;
    }
    return false;
}

float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float lengthSquared = ab.dot(ab);
    // Clamping keeps the closest point on the segment: from (0,0) to (4,0), p (6,3) gives 24/16 =
    // 1.5, cut to 1, and a squared distance of 13. Equal ends would divide by zero, so t stays 0.
    float t = lengthSquared > 0 ? std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    Vec2 closest = a + ab * t;
    return (p - closest).dot(p - closest);
}

Rect boundsOf(std::span<const Vec2> points) {
    // Needs at least one point; starting from it keeps the world origin out of the box.
    Rect r{points.front(), points.front()};
    for (Vec2 p : points) r = r.merged({p, p});
    return r;
}

}  // namespace

Frame2D Frame2D::of(const Transform& transform) {
    Vec3 origin = transform.position();
    Vec3 x = transform.transformPoint({1, 0, 0}) - origin;
    Vec3 y = transform.transformPoint({0, 1, 0}) - origin;
    return {origin.xy(), x.xy(), y.xy(), origin.z};
}

void ShapeBuffer::clear() {
    points_.clear();
    parts_.clear();
}

WorldShape ShapeBuffer::circle(Vec2 center, float radius, float z) const {
    WorldShape s;
    s.isCircle = true;
    s.center = center;
    s.radius = radius;
    s.z = z;
    s.bounds = {center - Vec2{radius, radius}, center + Vec2{radius, radius}};
    // A negative radius would swap the box's corners, so the box shrinks to the centre.
    if (radius <= 0) s.bounds = {center, center};
    return s;
}

WorldShape ShapeBuffer::polygons(std::span<const Vec2> points, std::span<const uint32_t> partSizes,
                                 const Frame2D& frame) {
    WorldShape s;
    s.z = frame.z;
    s.firstPart = static_cast<uint32_t>(parts_.size());
    s.bounds = {frame.origin, frame.origin};
    bool anyPart = false;
    size_t at = 0;
    for (uint32_t size : partSizes) {
        auto first = static_cast<uint32_t>(points_.size());
        for (size_t i = 0; i < size; ++i) points_.push_back(frame.apply(points[at + i]));
        // Advances even when the part is dropped below, so the next one reads its own points: with
        // sizes 2 and 4, the second starts at index 2.
        at += size;
        // Taken only after the pushes, which may reallocate points_ and leave an earlier span
        // dangling.
        std::span<const Vec2> world(points_.data() + first, size);
        if (size < 3 || std::fabs(signedArea(world)) <= kMinArea) {
            points_.resize(first);
            continue;
        }
        parts_.push_back({first, size});
        Rect b = boundsOf(world);
        // The first kept part replaces the placeholder box at the frame's origin, which may lie
        // outside the shape.
        s.bounds = anyPart ? s.bounds.merged(b) : b;
        anyPart = true;
    }
    s.partCount = static_cast<uint32_t>(parts_.size()) - s.firstPart;
    return s;
}

std::span<const Vec2> ShapeBuffer::part(const WorldShape& shape, uint32_t index) const {
    const PartRange& r = parts_[shape.firstPart + index];
    return {points_.data() + r.first, r.count};
}

bool ShapeBuffer::shapesOverlap(const ShapeBuffer& bufferA, const WorldShape& a, const ShapeBuffer& bufferB,
                                const WorldShape& b) {
    if (a.empty() || b.empty() || !a.bounds.overlaps(b.bounds)) return false;
    if (a.isCircle && b.isCircle) return circlesOverlap(a.center, a.radius, b.center, b.radius);
    if (a.isCircle || b.isCircle) {
        const WorldShape& circle = a.isCircle ? a : b;
        const WorldShape& polygon = a.isCircle ? b : a;
        // Picked together with the polygon, because its part indices mean nothing in the other
        // buffer.
        const ShapeBuffer& polygonBuffer = a.isCircle ? bufferB : bufferA;
        for (uint32_t i = 0; i < polygon.partCount; ++i)
            if (circleConvexOverlap(circle.center, circle.radius, polygonBuffer.part(polygon, i)))
                return true;
        return false;
    }
    for (uint32_t i = 0; i < a.partCount; ++i)
        for (uint32_t j = 0; j < b.partCount; ++j)
            if (convexOverlap(bufferA.part(a, i), bufferB.part(b, j))) return true;
    return false;
}

bool ShapeBuffer::contains(const WorldShape& shape, Vec2 point) const {
    if (shape.empty() || !shape.bounds.contains(point)) return false;
    if (shape.isCircle) return (point - shape.center).dot(point - shape.center) <= shape.radius * shape.radius;
    for (uint32_t i = 0; i < shape.partCount; ++i)
        if (convexContains(part(shape, i), point)) return true;
    return false;
}

bool convexOverlap(std::span<const Vec2> a, std::span<const Vec2> b) {
    // Both directions are needed: two convex polygons may be parted only along a normal of the
    // second one's edges.
    return !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

bool convexContains(std::span<const Vec2> polygon, Vec2 point) {
    // An inside point has all edges on the same side, whichever the winding; a zero sets neither
    // flag, so edge points count. For the square (0,0), (2,0), (2,2), (0,2), point (3,1) gives 2,
    // then -2, and is outside.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        float side = (b - a).cross(point - a);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
        if (anyPositive && anyNegative) return false;
    }
    return true;
}

bool circleConvexOverlap(Vec2 center, float radius, std::span<const Vec2> polygon) {
    // A small circle deep inside the polygon reaches none of its edges, so the edge distances
    // alone would miss it.
    if (convexContains(polygon, center)) return true;
    float radiusSquared = radius * radius;
    for (size_t i = 0; i < polygon.size(); ++i)
        if (distanceSquaredToSegment(center, polygon[i], polygon[(i + 1) % polygon.size()]) <= radiusSquared)
            return true;
    return false;
}

bool circlesOverlap(Vec2 centerA, float radiusA, Vec2 centerB, float radiusB) {
    Vec2 d = centerA - centerB;
    float r = radiusA + radiusB;
    // Comparing squares avoids a root: centres (3,4) apart with radii 2 and 3 give 25 <= 25,
    // touching.
    return d.dot(d) <= r * r;
}

}  // namespace engine
