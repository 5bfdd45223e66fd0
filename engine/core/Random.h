#pragma once
// The game's one random generator, seedable so that headless runs repeat exactly.

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // Uniform in [0, 1].
    [[nodiscard]] static float value();
    // Uniform float in [min, max] (both ends included).
    [[nodiscard]] static float range(float min, float max);
    // Uniform int in [min, maxExclusive); returns min when the range is empty.
    [[nodiscard]] static int rangeInt(int min, int maxExclusive);
};

}  // namespace engine
