#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;           // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float s = kElasticPeriod / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / kElasticPeriod);
}

float outElastic(float t) { return 1 - inElastic(1 - t); }

}  // namespace

float evaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: case Ease::Custom: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return t < 0.5f ? 0.5f * inElastic(2 * t) : 0.5f + 0.5f * outElastic(2 * t - 1);
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f + 0.5f * outBounce(2 * t - 1);
    }
    return t;
}

}  // namespace engine
