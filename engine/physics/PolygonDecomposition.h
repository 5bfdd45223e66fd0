#pragma once
// Splits an authored polygon into convex parts, so that polygon colliders may be concave.
//
// The polygon is cleaned first (repeated points and points on a straight edge are dropped), then a
// convex polygon stays one part and a concave one is cut into triangles by ear clipping. Polygons
// that cross themselves or have no area are refused: they have no inside to collide with.

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ConvexParts {
    std::vector<Vec2> points;      // the parts one after the other, each counter-clockwise
    std::vector<uint32_t> sizes;   // points per part
};

// Fills `out` with the convex parts of a simple polygon given in either winding. Returns an empty
// text on success, else why the polygon cannot collide (and `out` is left empty).
[[nodiscard]] std::string decomposePolygon(std::span<const Vec2> polygon, ConvexParts& out);

}  // namespace engine
