#pragma once
// World-space geometry of colliders and the exact tests between shapes.
//
// Design notes:
// - A collider's world shape is either a circle or a set of convex polygons ("parts"); boxes are one
//   four-point part, concave polygons several parts. All parts of all shapes of one query live in one
//   ShapeBuffer, so a physics step reuses its memory and steady frames do not allocate.
// - Polygons are moved into the world through an affine frame taken from the object's transform
//   (parents' rotation and scale included, non-uniform scale under rotation becomes a shear). A
//   mirrored frame flips the winding; every test here works with either winding.
// - Boundaries count: touching shapes overlap and a point on an edge is inside, like Rect::overlaps.
// - A shape with no area (zero scale, zero size) is empty: it overlaps nothing and contains nothing.

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Transform;

// Maps an object's local plane into the world: world = origin + axisX * x + axisY * y.
struct Frame2D {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    float z = 0;  // the object's world depth

    // The frame of an object's transform.
    [[nodiscard]] static Frame2D of(const Transform& transform);
    [[nodiscard]] Vec2 apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Area scale of the frame (negative when mirrored).
    [[nodiscard]] float determinant() const { return axisX.cross(axisY); }
};

// One collider's world shape; its polygon parts are stored in a ShapeBuffer.
struct WorldShape {
    Rect bounds;
    float z = 0;
    bool isCircle = false;
    Vec2 center;  // circle
    float radius = 0;
    uint32_t firstPart = 0, partCount = 0;  // polygons
    [[nodiscard]] bool empty() const { return isCircle ? radius <= 0 : partCount == 0; }
};

class ShapeBuffer {
public:
    // Forgets every shape, keeping the memory.
    void clear();
    // A circle; empty when the radius is not positive.
    [[nodiscard]] WorldShape circle(Vec2 center, float radius, float z) const;
    // A shape made of convex polygons in local coordinates: `points` holds the parts one after the
    // other, `partSizes` how many points each has. Parts without area are left out.
    [[nodiscard]] WorldShape polygons(std::span<const Vec2> points, std::span<const uint32_t> partSizes,
                                      const Frame2D& frame);
    // The points of part `index` of a polygon shape.
    [[nodiscard]] std::span<const Vec2> part(const WorldShape& shape, uint32_t index) const;

    // Exact overlap of two shapes of this buffer.
    [[nodiscard]] bool overlaps(const WorldShape& a, const WorldShape& b) const {
        return shapesOverlap(*this, a, *this, b);
    }
    // Exact overlap of shapes kept in two buffers.
    [[nodiscard]] static bool shapesOverlap(const ShapeBuffer& bufferA, const WorldShape& a,
                                            const ShapeBuffer& bufferB, const WorldShape& b);
    // True when a world point lies inside (or on) a shape of this buffer.
    [[nodiscard]] bool contains(const WorldShape& shape, Vec2 point) const;

private:
    struct PartRange {
        uint32_t first, count;
    };
    std::vector<Vec2> points_;
    std::vector<PartRange> parts_;
};

// Convex polygons (either winding).
[[nodiscard]] bool convexOverlap(std::span<const Vec2> a, std::span<const Vec2> b);
[[nodiscard]] bool convexContains(std::span<const Vec2> polygon, Vec2 point);
[[nodiscard]] bool circleConvexOverlap(Vec2 center, float radius, std::span<const Vec2> polygon);
[[nodiscard]] bool circlesOverlap(Vec2 centerA, float radiusA, Vec2 centerB, float radiusB);


}  // namespace engine
