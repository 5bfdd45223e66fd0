#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way
// covered. Out-quad is the default of every tween. A curve maps 0 to 0 and 1 to 1; back and elastic
// curves overshoot in between.

#include "engine/tween/InlineFunction.h"

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom, // a curve of the caller's own (Tween::setEase(EaseCurve))
};

// A caller's own curve: progress in [0, 1] to eased progress.
using EaseCurve = InlineFunction<float(float), 32>;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; Custom (which needs a curve) reads as linear here.
[[nodiscard]] inline float evaluateEase(Ease ease, float t);

namespace detail {
// The curves with transcendental functions or constants of their own (Ease.cpp).
float easeOutBounce(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeSine(Ease ease, float t);
float easeBack(Ease ease, float t);
} // namespace detail

// Inline: every playing tween calls it every frame, and the polynomial curves are a few products.
inline float evaluateEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
    case Ease::Custom:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
        return detail::easeSine(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return detail::easeBack(ease, t);
    case Ease::InElastic:
        return detail::easeInElastic(t);
    case Ease::OutElastic:
        return detail::easeOutElastic(t);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * detail::easeInElastic(2 * t)
                        : 0.5f + 0.5f * detail::easeOutElastic(2 * t - 1);
    case Ease::InBounce:
        return 1 - detail::easeOutBounce(1 - t);
    case Ease::OutBounce:
        return detail::easeOutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1 - detail::easeOutBounce(1 - 2 * t))
                        : 0.5f + 0.5f * detail::easeOutBounce(2 * t - 1);
    }
    return t;
}

} // namespace engine
