/*
 * Draws come from one shared 64-bit Mersenne Twister with a fixed starting seed, so a result
 * depends on how many draws came before it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g(20261223u);
    return g;
}

}  // namespace

void Random::seed(uint64_t s) { generator().seed(s); }

float Random::value() { return range(0.0f, 1.0f); }

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive, so that both ends can come out.
    uint64_t bits = generator()() % ((1u << 24) + 1);
    return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

int Random::rangeInt(int min, int maxExclusive) {
    // An empty range returns before drawing, so it leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(generator());
}

}  // namespace engine
