// Shape tessellation. Design notes:
// - Every shape becomes a point loop in its own units, is mapped to pixels, and is then filled and
//   stroked in pixel space, so soft edges and segment counts are measured in real pixels.
// - Soft edges follow the usual fringe technique: the fill is inset by half a pixel and a ring of
//   vertices half a pixel outside fades to transparent; strokes get the same fringe on both sides.
// - Concave polygons are ear clipped (O(n^2) to O(n^3), fine for the few dozen points authored
//   shapes have). Convex loops (all ellipses and rectangles) take the cheaper fan.
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxMiter = 4.0f;     // limits sharp joins to twice the half width
constexpr float kChordError = 0.25f;  // pixels between a curve and its segments

// Chooses how many straight segments approximate a full circle of this pixel radius. Using the
// acos angle as the whole step keeps the real gap below kChordError. A radius of 10 gives a step
// of about 0.224 radians, so 29 segments; the clamp keeps tiny circles round and huge ones
// affordable.
int segmentsFor(float radiusPixels) {
    if (radiusPixels <= kChordError) return 8;
    float step = std::acos(std::max(-1.0f, 1.0f - kChordError / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 8, 256);
}

// Maps points to pixels in place and removes consecutive duplicates (and a closing duplicate).
void toPixelLoop(std::vector<Vec2>& points, const Affine2& toPixels, bool closed) {
    // kept never passes i, so writing the surviving points back into the same vector cannot
    // overwrite one that is still to be read.
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = toPixels.apply(points[i]);
        // An edge of almost no length would have no usable direction for leftNormal.
        if (kept > 0 && distance(p, points[kept - 1]) < 1e-3f) continue;
        points[kept++] = p;
    }
    // Loops wrap from the last point to the first by themselves, so A B C A is stored as A B C.
    if (closed && kept > 1 && distance(points[0], points[kept - 1]) < 1e-3f) --kept;
    points.resize(kept);
}

bool isConvex(std::span<const Vec2> p) {
    size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        // The sign of the cross product of two successive edges tells which way the corner turns;
        // a convex loop turns one way throughout. Nearly straight corners have no reliable sign
        // and are skipped.
        float c = (p[(i + 1) % n] - p[i]).cross(p[(i + 2) % n] - p[(i + 1) % n]);
        if (std::fabs(c) < 1e-6f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

Vec2 leftNormal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).normalized();
    // A quarter turn of the direction: an edge along (1, 0) has the normal (0, 1).
    return {-d.y, d.x};
}

// The miter direction at a join of two unit normals, scaled to keep the offset width.
Vec2 miter(Vec2 n0, Vec2 n1) {
    Vec2 m = (n0 + n1) * 0.5f;
    float d2 = m.dot(m);
    // The normals cancel where a line doubles back on itself, and the division below would blow
    // up.
    if (d2 < 1e-6f) return n0;
    // Dividing by the squared length stretches the average just enough to keep both edges at full
    // width. Normals (1, 0) and (0, 1) average to (0.5, 0.5) with d2 = 0.5, giving (1, 1), about
    // 1.41 long.
    return m * std::min(1.0f / d2, kMaxMiter);
}

// orient is 1 or -1 to match the triangle's winding, so one test serves both directions. Points on
// the border count as inside.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orient) {
    return (b - a).cross(p - a) * orient >= 0 && (c - b).cross(p - b) * orient >= 0 &&
           (a - c).cross(p - c) * orient >= 0;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Segments cross when each has its ends strictly on opposite sides of the other; merely
    // touching or overlapping along a line does not count.
    float d1 = (b - a).cross(c - a), d2 = (b - a).cross(d - a);
    float d3 = (d - c).cross(a - c), d4 = (d - c).cross(b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// True when no two edges that do not share a corner cross each other.
bool isSimple(std::span<const Vec2> p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge touches the first
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Appends triangles that share corner 0: five points give (0,1,2), (0,2,3) and (0,3,4). Fewer than
// three points add nothing.
void fan(size_t n, std::vector<int>& out) {
    for (size_t i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
}

// Cuts off one convex corner at a time until a triangle remains. The result is false for fewer
// than three points, crossing edges or a polygon that runs out of ears, but in the last two cases
// out still holds triangles, completed with a fan.
bool earClip(std::span<const Vec2> p, std::vector<int>& out, std::vector<int>& work) {
    out.clear();
    size_t n = p.size();
    if (n < 3) return false;
    if (!isSimple(p)) {
        fan(n, out);
        return false;
    }
    // Makes convex corners turn positive whichever way the loop winds.
    float orient = signedArea(p) >= 0 ? 1.0f : -1.0f;
    work.resize(n);
    for (size_t i = 0; i < n; ++i) work[i] = static_cast<int>(i);
    // Each pass removes one index from work or returns, so the loop ends.
    while (work.size() > 3) {
        size_t m = work.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            // b is the candidate tip between its remaining neighbours a and c. Adding m before
            // subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
            int a = work[(i + m - 1) % m], b = work[i], c = work[(i + 1) % m];
            float turn = (p[b] - p[a]).cross(p[c] - p[b]) * orient;
            if (turn <= 1e-9f) continue;  // reflex or flat corner
            bool blocked = false;
            for (int j : work) {
                if (j == a || j == b || j == c) continue;
                // A repeated point that coincides with a triangle corner would count as inside,
                // because borders do, and could block a valid ear.
                if (p[j] == p[a] || p[j] == p[b] || p[j] == p[c]) continue;
                if (pointInTriangle(p[j], p[a], p[b], p[c], orient)) { blocked = true; break; }
            }
            if (blocked) continue;
            out.insert(out.end(), {a, b, c});
            // Only the tip leaves the outline; its neighbours stay and may become ears in turn.
            work.erase(work.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: drop a flat corner if there is one, otherwise the polygon is not simple; fan the rest.
        size_t flat = m;
        for (size_t i = 0; i < m && flat == m; ++i) {
            int a = work[(i + m - 1) % m], b = work[i], c = work[(i + 1) % m];
            if (std::fabs((p[b] - p[a]).cross(p[c] - p[b])) <= 1e-9f) flat = i;
        }
        if (flat < m) {
            // A flat corner spans no area, so it is dropped without a triangle, and the search
            // starts again on the smaller outline.
            work.erase(work.begin() + static_cast<long>(flat));
            continue;
        }
        for (size_t i = 1; i + 1 < work.size(); ++i) out.insert(out.end(), {work[0], work[i], work[i + 1]});
        return false;
    }
    out.insert(out.end(), {work[0], work[1], work[2]});
    return true;
}

void fillPixelLoop(DrawList& list, std::span<const Vec2> p, Color color, bool antiAlias) {
    size_t n = p.size();
    if (n < 3 || color.a <= 0) return;
    float area = signedArea(p);
    // A loop without area has nothing to fill and no winding from which to tell outward from
    // inward.
    if (std::fabs(area) < 1e-6f) return;
    DrawList::Scratch& s = list.scratch();
    // fan appends to whatever is there, so indices left by an earlier shape must go first.
    s.indices.clear();
    if (isConvex(p)) {
        fan(n, s.indices);
    } else {
        // The result can be ignored: with at least three points, even a false return leaves
        // triangles to draw.
        earClip(p, s.indices, s.work);
    }
    list.beginPrimitive(list.solidTexture());
    if (!antiAlias) {
        for (Vec2 v : p) list.solidVertex(v, color);
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) list.triangle(s.indices[t], s.indices[t + 1], s.indices[t + 2]);
        return;
    }
    // Outward normals: left normals point inward for positive area loops.
    float outward = area > 0 ? -1.0f : 1.0f;
    // Callers pass the scratch's points as p, so this function may write only to the other scratch
    // buffers.
    s.normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 n0 = leftNormal(p[(i + n - 1) % n], p[i]) * outward;
        Vec2 n1 = leftNormal(p[i], p[(i + 1) % n]) * outward;
        s.normals[i] = miter(n0, n1);
    }
    Color edge = color.withAlpha(0);
    // Vertices 0 to n-1 form the inset fill and n to 2n-1 the transparent ring. The true edge lies
    // midway, where the colour is at half strength.
    for (size_t i = 0; i < n; ++i) list.solidVertex(p[i] - s.normals[i] * 0.5f, color);
    for (size_t i = 0; i < n; ++i) list.solidVertex(p[i] + s.normals[i] * 0.5f, edge);
    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) list.triangle(s.indices[t], s.indices[t + 1], s.indices[t + 2]);
    int count = static_cast<int>(n);
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        // Two triangles bridge each edge between the inner and outer rings. With n = 4 the last
        // edge wraps round: (3,0,4) and (3,4,7).
        list.triangle(i, j, count + j);
        list.triangle(i, count + j, count + i);
    }
}

void strokePixelLine(DrawList& list, std::span<const Vec2> p, float width, Color color, bool closed,
                     bool antiAlias) {
    size_t n = p.size();
    if (n < 2 || width <= 0 || color.a <= 0) return;
    // Closing a two-point line would lay a second strip over the first and darken translucent
    // colours.
    if (n == 2) closed = false;
    DrawList::Scratch& s = list.scratch();
    s.normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i + 1 == n;
        // Open ends have a single neighbour, so they take the plain normal of their segment and
        // finish square.
        if (!closed && first) s.normals[i] = leftNormal(p[0], p[1]);
        else if (!closed && last) s.normals[i] = leftNormal(p[n - 2], p[n - 1]);
        else s.normals[i] = miter(leftNormal(p[(i + n - 1) % n], p[i]), leftNormal(p[i], p[(i + 1) % n]));
    }
    float half = width * 0.5f;
    list.beginPrimitive(list.solidTexture());
    int perPoint;
    if (antiAlias) {
        // Lines thinner than a pixel keep a one-pixel core and fade by their coverage instead.
        Color core = width < 1 ? color.withAlpha(color.a * width) : color;
        Color edge = color.withAlpha(0);
        // A width of 4 gives inner 1.5 and outer 2.5, half a pixel either side of the true edge at
        // 2. A width of 0.4 gives inner 0 and outer 1, with the alpha scaled by 0.4.
        float inner = std::max(half - 0.5f, 0.0f), outer = std::max(half, 0.5f) + 0.5f;
        for (size_t i = 0; i < n; ++i) {
            Vec2 m = s.normals[i];
            list.solidVertex(p[i] + m * outer, edge);
            list.solidVertex(p[i] + m * inner, core);
            list.solidVertex(p[i] - m * inner, core);
            list.solidVertex(p[i] - m * outer, edge);
        }
        perPoint = 4;
    } else {
        for (size_t i = 0; i < n; ++i) {
            list.solidVertex(p[i] + s.normals[i] * half, color);
            list.solidVertex(p[i] - s.normals[i] * half, color);
        }
        perPoint = 2;
    }
    int count = static_cast<int>(n);
    int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        // First vertex of each end of the segment. In a closed soft line of three points the last
        // segment has a = 8 and b = 0.
        int a = i * perPoint, b = ((i + 1) % count) * perPoint;
        // Neighbouring vertices across the line bound a band: three bands with soft edges, one
        // without.
        for (int band = 0; band + 1 < perPoint; ++band) {
            list.triangle(a + band, b + band, b + band + 1);
            list.triangle(a + band, b + band + 1, a + band + 1);
        }
    }
}

// Expects the loop in the scratch's points, in local units, and maps it to pixels in place, so
// each loop must be loaded afresh. The outline comes second and lies over the fill, centred on the
// edge.
void drawLoop(DrawList& list, const Affine2& toPixels, const ShapeStyle& style) {
    std::vector<Vec2>& points = list.scratch().points;
    toPixelLoop(points, toPixels, true);
    if (style.filled) fillPixelLoop(list, points, style.fill, style.antiAlias);
    if (style.outlineWidth > 0)
        strokePixelLine(list, points, style.outlineWidth * toPixels.lengthScale(), style.outline, true,
                        style.antiAlias);
}

}  // namespace

bool triangulatePolygon(std::span<const Vec2> points, std::vector<int>& triangles) {
    std::vector<int> work;
    return earClip(points, triangles, work);
}

void appendEllipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float pixelsPerUnit) {
    // The larger radius sets the count, so the flatter axis gets at least as much detail as it
    // needs.
    int segments = segmentsFor(std::max(std::fabs(radii.x), std::fabs(radii.y)) * pixelsPerUnit);
    for (int i = 0; i < segments; ++i) {
        // The angle stops one step short of a full turn, since the loop closes itself.
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
}

void appendRoundRectPoints(std::vector<Vec2>& out, const Rect& rect, float radius, float pixelsPerUnit) {
    Vec2 size = rect.size();
    // Arcs may not overlap, so the radius is held to half the shorter side: a 4 by 2 rectangle
    // asked for 5 gets 1.
    float r = std::clamp(radius, 0.0f, std::min(std::fabs(size.x), std::fabs(size.y)) * 0.5f);
    if (r <= 0) {
        out.insert(out.end(), {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}});
        return;
    }
    // A radius of 10 pixels gives 29 / 4 = 7 steps, hence 8 points per corner and 32 in all.
    int quarter = std::max(2, segmentsFor(r * pixelsPerUnit) / 4);
    const Vec2 centers[4] = {{rect.max.x - r, rect.min.y + r}, {rect.max.x - r, rect.max.y - r},
                             {rect.min.x + r, rect.max.y - r}, {rect.min.x + r, rect.min.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // The centres are listed to match these angles: corner 0 sweeps -90 to 0 degrees, corner 1
        // sweeps 0 to 90, and so on. Joining one arc's end to the next one's start makes the
        // straight sides.
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= quarter; ++i) {
            float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(quarter)) * kDegToRad;
            out.push_back(centers[corner] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
}

void drawRect(DrawList& list, const Affine2& toPixels, const Rect& rect, const ShapeStyle& style) {
    drawRoundRect(list, toPixels, rect, 0, style);
}

void drawRoundRect(DrawList& list, const Affine2& toPixels, const Rect& rect, float radius,
                   const ShapeStyle& style) {
    std::vector<Vec2>& points = list.scratch().points;
    points.clear();
    appendRoundRectPoints(points, rect, radius, toPixels.lengthScale());
    drawLoop(list, toPixels, style);
}

void drawEllipse(DrawList& list, const Affine2& toPixels, Vec2 center, Vec2 radii, const ShapeStyle& style) {
    std::vector<Vec2>& points = list.scratch().points;
    points.clear();
    appendEllipsePoints(points, center, radii, toPixels.lengthScale());
    drawLoop(list, toPixels, style);
}

void drawPolygon(DrawList& list, const Affine2& toPixels, std::span<const Vec2> points, const ShapeStyle& style) {
    std::vector<Vec2>& loop = list.scratch().points;
    // Copied because drawLoop changes the points in place. The incoming span must not view this
    // same scratch vector.
    loop.assign(points.begin(), points.end());
    drawLoop(list, toPixels, style);
}

void drawPolyline(DrawList& list, const Affine2& toPixels, std::span<const Vec2> points, float width, Color color,
                  bool closed, bool antiAlias) {
    std::vector<Vec2>& line = list.scratch().points;
    line.assign(points.begin(), points.end());
    // Mapping first means the stroke width is applied in pixels and is not skewed by an uneven
    // scale.
    toPixelLoop(line, toPixels, closed);
    strokePixelLine(list, line, width * toPixels.lengthScale(), color, closed, antiAlias);
}

std::optional<ShapeKind> parseShapeKind(std::string_view name) {
    if (name == "rect") return ShapeKind::Rect;
    if (name == "roundRect") return ShapeKind::RoundRect;
    if (name == "ellipse") return ShapeKind::Ellipse;
    if (name == "polygon") return ShapeKind::Polygon;
    if (name == "line") return ShapeKind::Line;
    return std::nullopt;
}

// Rectangles and ellipses are centred on the local origin, while polygons and lines use their
// points as given. Lines take their colour from style.fill and ignore the filled flag and the
// outline settings.
void drawShape(DrawList& list, const Affine2& toPixels, const ShapeGeometry& shape, const ShapeStyle& style) {
    Rect box = Rect::fromCenter({0, 0}, shape.size);
    switch (shape.kind) {
    case ShapeKind::Rect: drawRect(list, toPixels, box, style); break;
    case ShapeKind::RoundRect: drawRoundRect(list, toPixels, box, shape.cornerRadius, style); break;
    case ShapeKind::Ellipse: drawEllipse(list, toPixels, {0, 0}, shape.size * 0.5f, style); break;
    case ShapeKind::Polygon: drawPolygon(list, toPixels, shape.points, style); break;
    case ShapeKind::Line:
        drawPolyline(list, toPixels, shape.points, shape.lineWidth, style.fill, shape.closed, style.antiAlias);
        break;
    }
}

// Works in local units and leaves out the soft fringe, whose size is fixed in pixels.
Rect shapeBounds(const ShapeGeometry& shape, float outlineWidth) {
    bool pointBased = shape.kind == ShapeKind::Polygon || shape.kind == ShapeKind::Line;
    if (!pointBased) {
        Vec2 size{std::fabs(shape.size.x), std::fabs(shape.size.y)};
        // Half the outline lies outside each side, so the full width is added once: 2 by 1 with a
        // 0.2 outline becomes 2.2 by 1.2.
        return Rect::fromCenter({0, 0}, size + Vec2{outlineWidth, outlineWidth});
    }
    if (shape.points.empty()) return {};
    Rect r{shape.points[0], shape.points[0]};
    for (Vec2 p : shape.points) r = r.merged({p, p});
    float grow = (shape.kind == ShapeKind::Line ? shape.lineWidth : outlineWidth) * 0.5f;
    // Miter joins can reach further than half the width; kMaxMiter bounds how far.
    grow *= std::sqrt(kMaxMiter);
    return {r.min - Vec2{grow, grow}, r.max + Vec2{grow, grow}};
}

}  // namespace engine
