#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way
// covered. Out-quad is the default of every tween. A curve maps 0 to 0 and 1 to 1; back and elastic
// curves overshoot in between.

#include "engine/tween/InlineFunction.h"

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,  // a curve of the caller's own (Tween::setEase(EaseCurve))
};

// A caller's own curve: progress in [0, 1] to eased progress.
using EaseCurve = InlineFunction<float(float), 32>;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; Custom (which needs a curve) reads as linear here.
[[nodiscard]] float evaluateEase(Ease ease, float t);

}  // namespace engine
