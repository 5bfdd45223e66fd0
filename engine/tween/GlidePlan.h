#pragma once
// Internal to engine/tween: the planning loop of the dense update (TweenGlide.cpp).
//
// A run of gliding entries of one curve is planned from their lanes alone, before any setter
// runs: the new playhead, the eased progress and the value of the first axis of each, reckoned as
// TweenPlayer reckons them, to the bit, and whether the frame stays inside the loop being played
// (the other frames are left to the full path). Where the processor has SSE2 the polynomial
// curves are planned four entries at once: the same operations on each part of a register, the
// doubles two to a register, the floats four.

#include "engine/tween/GlideLanes.h"

#include <cstddef>

namespace engine {

inline constexpr std::size_t kGlideBlock = 128; // entries planned at most at once

struct GlidePlan {
    alignas(16) double position[kGlideBlock]; // the new playhead
    alignas(16) float eased[kGlideBlock];
    alignas(16) float first[kGlideBlock]; // the value of the first axis
    bool inLoop[kGlideBlock];             // false: the frame meets a boundary, the plan is not used
};

// Plans the `count` (at most kGlideBlock) entries from `at` on, which glide with the curve of
// kind `kind`, `deltaTime` seconds on.
void planGlides(const GlideLanes& lanes, uint8_t kind, std::size_t at, std::size_t count, double deltaTime,
                GlidePlan& plan);

} // namespace engine
