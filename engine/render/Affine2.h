#pragma once
// A 2D affine map p' = axisX * p.x + axisY * p.y + origin: how renderables carry "local units to
// pixels" (and "world to pixels") into the draw list. Products compose: (a * b) applies b first.

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

struct Affine2 {
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    Vec2 origin{0, 0};

    [[nodiscard]] constexpr Vec2 apply(Vec2 p) const { return axisX * p.x + axisY * p.y + origin; }
    // Maps a direction (no translation).
    [[nodiscard]] constexpr Vec2 applyVector(Vec2 v) const { return axisX * v.x + axisY * v.y; }
    [[nodiscard]] constexpr Affine2 operator*(const Affine2& inner) const {
        return {applyVector(inner.axisX), applyVector(inner.axisY), apply(inner.origin)};
    }
    // Signed area scale; negative when the map mirrors.
    [[nodiscard]] constexpr float determinant() const { return axisX.cross(axisY); }
    // The mean length scale, used to turn widths given in local units into pixels.
    [[nodiscard]] float lengthScale() const { return std::sqrt(std::fabs(determinant())); }
    // The inverse map; the identity when the map is degenerate.
    [[nodiscard]] Affine2 inverse() const;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    static constexpr Affine2 scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    // Counter-clockwise turn in degrees (in a y-up space).
    static Affine2 rotation(float degrees);
};

inline Affine2 Affine2::inverse() const {
    float det = determinant();
    if (det == 0) return identity();
    Affine2 inv{{axisY.y / det, -axisX.y / det}, {-axisY.x / det, axisX.x / det}, {0, 0}};
    inv.origin = -inv.applyVector(origin);
    return inv;
}

inline Affine2 Affine2::rotation(float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {{c, s}, {-s, c}, {0, 0}};
}

}  // namespace engine
