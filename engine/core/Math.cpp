/*
 * Implements the angle, rotation, polygon and colour helpers. Degrees go in and come out, with
 * radians used only around the trigonometry. Rotations are expected to have unit length, so euler
 * and slerp normalize what they return.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

float normalizeAngle(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 here and becomes 330 on the next line.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // fmod of a tiny negative can round up to 360
    return a;
}

float deltaAngle(float a, float b) {
    float d = normalizeAngle(b - a);
    // From 10 to 350 the difference is 340, returned as -20; exactly 180 stays positive.
    return d > 180.0f ? d - 360.0f : d;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len == 0) return identity();
    Vec3 n = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return (axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z)).normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // A shorter form of q * v * inverse(q) using two cross products; it holds only for a unit
    // quaternion.
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = qy * qx * qz. Rotation matrix elements for that order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would give NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the z turn into y.
        ex = std::asin(sinX);
        // With x at 90 only y - z can be recovered: (90, 30, 10) reads back as about (90, 20, 0),
        // which is the same rotation.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {normalizeAngle(ex * kRadToDeg), normalizeAngle(ey * kRadToDeg), normalizeAngle(ez * kRadToDeg)};
}

Quat slerp(Quat a, Quat b, float t) {
    float d = a.dot(b);
    // q and -q are the same rotation; negating one picks the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations bring sin(theta) close to zero, so a plain blend avoids dividing by
    // it.
    if (d > 0.9995f) {
        return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float angleBetween(Quat a, Quat b) {
    float d = std::fabs(a.dot(b));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float signedArea(std::span<const Vec2> polygon) {
    float twice = 0;
    // The modulo joins the last point to the first; an empty polygon skips the loop and gives 0.
    for (size_t i = 0, n = polygon.size(); i < n; ++i) twice += polygon[i].cross(polygon[(i + 1) % n]);
    return twice * 0.5f;
}

bool Color::parseHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha stays 255 when only six digits are given: #ff8000 becomes about (1, 0.5, 0, 1).
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
        char* end = nullptr;
        unsigned long c = std::strtoul(pair, &end, 16);
        if (end != pair + 2) return false;
        v[i] = static_cast<unsigned>(c);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace engine
