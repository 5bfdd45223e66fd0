#include "engine/physics/PolygonDecomposition.h"

#include "engine/physics/Geometry2D.h"

#include <cmath>

namespace engine {
namespace {

// The turn at b on the way a -> b -> c: positive for a left (convex, counter-clockwise) turn.
float turn(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - b); }

// A turn this small against the lengths of its edges is a straight line.
bool straight(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(turn(a, b, c)) <= 1e-6f * (b - a).length() * (c - b).length();
}

// Drops repeated points and points in the middle of a straight edge until none is left.
std::vector<Vec2> cleaned(std::span<const Vec2> polygon) {
    std::vector<Vec2> p(polygon.begin(), polygon.end());
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
            if (p[i] == next || straight(prev, p[i], next)) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

int orientation(Vec2 a, Vec2 b, Vec2 c) {
    float t = (b - a).cross(c - a);
    return t > 0 ? 1 : (t < 0 ? -1 : 0);
}

bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// True when segments ab and cd share a point.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = orientation(a, b, c), o2 = orientation(a, b, d), o3 = orientation(c, d, a), o4 = orientation(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

bool crossesItself(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
bool clipEars(std::vector<Vec2> p, ConvexParts& out) {
    while (p.size() > 3) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (turn(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                Vec2 q = p[k];
                if (q == a || q == b || q == c) continue;
                empty = !insideOrOnTriangle(q, a, b, c);
            }
            if (!empty) continue;
            out.points.insert(out.points.end(), {a, b, c});
            out.sizes.push_back(3);
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    out.points.insert(out.points.end(), p.begin(), p.end());
    out.sizes.push_back(3);
    return true;
}

}  // namespace

std::string decomposePolygon(std::span<const Vec2> polygon, ConvexParts& out) {
    out.points.clear();
    out.sizes.clear();
    std::vector<Vec2> p = cleaned(polygon);
    if (p.size() < 3 || std::fabs(signedArea(p)) <= 0)
        return "needs at least three points that are not on one line";
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (crossesItself(p)) return "its edges cross each other";

    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = turn(p[(i + p.size() - 1) % p.size()], p[i], p[(i + 1) % p.size()]) > 0;
    if (convex) {
        out.points = p;
        out.sizes.push_back(static_cast<uint32_t>(p.size()));
        return {};
    }
    if (!clipEars(std::move(p), out)) {
        out.points.clear();
        out.sizes.clear();
        return "it could not be split into convex parts";
    }
    return {};
}

}  // namespace engine
