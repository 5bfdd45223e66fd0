#include "engine/anim/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with inner control values p1 and p2.
float bezierAt(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

float bezierSlope(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    // x(s) is monotonic for control x in [0, 1]: Newton steps from a good start, bisection as the
    // fallback where the slope vanishes, so every curve converges in a handful of iterations.
    float s = t;
    for (int i = 0; i < 6; ++i) {
        float error = bezierAt(x1, x2, s) - t;
        if (std::fabs(error) < 1e-5f) return bezierAt(y1, y2, s);
        float slope = bezierSlope(x1, x2, s);
        if (std::fabs(slope) < 1e-4f) break;
        s = std::clamp(s - error / slope, 0.0f, 1.0f);
    }
    float lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 30; ++i) {
        float x = bezierAt(x1, x2, s);
        if (std::fabs(x - t) < 1e-6f) break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) * 0.5f;
    }
    return bezierAt(y1, y2, s);
}

}  // namespace engine
