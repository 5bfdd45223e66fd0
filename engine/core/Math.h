#pragma once
// Small value types of the 2D world: Vec2, Vec3, Quat (unit rotation), Color, Rect, and helpers.
// Angles are in degrees at every public surface; z is depth (the camera looks along +z).

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    [[nodiscard]] constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    [[nodiscard]] Vec2 normalized() const { float l = length(); return l > 0 ? *this / l : Vec2{}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    [[nodiscard]] constexpr Vec3 cross(Vec3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Component-wise product (scales).
    [[nodiscard]] constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

[[nodiscard]] inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
[[nodiscard]] inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
[[nodiscard]] inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline bool approx(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }
[[nodiscard]] inline bool approx(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return approx(a.x, b.x, eps) && approx(a.y, b.y, eps) && approx(a.z, b.z, eps);
}
// An angle in degrees brought into [0, 360).
[[nodiscard]] float normalizeAngle(float degrees);
// The signed difference b - a in degrees, in (-180, 180].
[[nodiscard]] float deltaAngle(float a, float b);

// A unit quaternion. Products compose rotations: (a * b) turns by b first, then by a.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the order of a 2D-first engine:
    // for pure z turns this is simply a turn about the viewer's axis).
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
    static Quat axisAngle(Vec3 axis, float degrees);

    [[nodiscard]] Quat operator*(const Quat& o) const;
    [[nodiscard]] Vec3 rotate(Vec3 v) const;
    [[nodiscard]] Quat inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quat normalized() const;
    // Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 eulerAngles() const;
    [[nodiscard]] float dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

// Spherical interpolation along the shorter arc.
[[nodiscard]] Quat slerp(Quat a, Quat b, float t);
// The angle in degrees between two rotations, in [0, 180].
[[nodiscard]] float angleBetween(Quat a, Quat b);

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // "#rrggbb" or "#rrggbbaa"; returns false (and leaves out unchanged) on anything else.
    [[nodiscard]] static bool parseHex(const char* text, Color& out);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};
[[nodiscard]] inline constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// The signed area of a polygon: positive when its points run counter-clockwise in a y-up space.
[[nodiscard]] float signedArea(std::span<const Vec2> polygon);

// An axis-aligned rectangle (world bounds, screen rectangles).
struct Rect {
    Vec2 min, max;
    [[nodiscard]] constexpr Vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr Vec2 size() const { return max - min; }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    [[nodiscard]] constexpr bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    [[nodiscard]] constexpr Rect merged(const Rect& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    [[nodiscard]] constexpr Rect intersected(const Rect& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    [[nodiscard]] constexpr bool empty() const { return max.x <= min.x || max.y <= min.y; }
    static constexpr Rect fromCenter(Vec2 c, Vec2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
};

}  // namespace engine
