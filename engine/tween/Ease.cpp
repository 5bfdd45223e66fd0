/*
 * Computes the bounce, elastic, sine and back curves for evaluateEase from progress alone; the
 * sine and back functions treat any ease but their in and out cases as in-out.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine::detail {
namespace {

constexpr float kBack = 1.70158f; // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

} // namespace

// Four parabolas that meet at 1, because n is d squared: at t = 1/d the first gives n/d² = 1, and
// the second gives 0.25 + 0.75 = 1.
float easeOutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float easeInElastic(float t) {
    // The formula gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float s = kElasticPeriod / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / kElasticPeriod);
}

float easeOutElastic(float t) {
    return 1 - easeInElastic(1 - t);
}

float easeSine(Ease ease, float t) {
    switch (ease) {
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    default:
        return -0.5f * (std::cos(kPi * t) - 1);
    }
}

float easeBack(Ease ease, float t) {
    switch (ease) {
    case Ease::InBack:
        return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    default: {
        float u = 2 * t;
        // Both halves give 0.5 at u = 1, so the curve has no jump.
        if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
        u -= 2;
        return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    }
}

} // namespace engine::detail
