/*
 * Checks the limiter on interleaved stereo buffers that it changes in place: quiet sound passes
 * untouched, overload stays under the ceiling and settles at the threshold, and the gain recovers
 * slowly afterwards. The soft clip curve is checked on its own.
 */
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<float> steady(float value, int frames) { return std::vector<float>(2 * static_cast<size_t>(frames), value); }

TEST(Limiter, PassesSignalsBelowTheThresholdUnchanged) {
    Limiter limiter(48000);
    std::vector<float> quiet(2 * 4800);
    for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.85f * std::sin(0.01f * static_cast<float>(i));
    std::vector<float> out = quiet;
    limiter.process(out.data(), 4800);
    // Compared exactly: below the threshold not even rounding may change a sample.
    EXPECT_EQ(out, quiet);
}

TEST(Limiter, KeepsAnyOverloadBelowTheCeilingAndLevelsIt) {
    for (const float level : {1.0f, 2.0f, 8.0f, 1000.0f}) {
        Limiter limiter(48000);
        std::vector<float> loud = steady(level, 4800);
        limiter.process(loud.data(), 4800);
        // Checked from the first sample on, so the ceiling must hold during the attack too, before
        // the gain has come down.
        for (float x : loud) ASSERT_LE(std::fabs(x), Limiter::kCeiling) << level;
        EXPECT_NEAR(loud.back(), Limiter::kThreshold, 0.01f) << "after the attack the gain sits on the threshold";
    }
}

TEST(Limiter, RecoversAfterABurst) {
    Limiter limiter(48000);
    std::vector<float> burst = steady(3.0f, 2400);
    limiter.process(burst.data(), 2400);
    std::vector<float> after = steady(0.5f, 48000);
    limiter.process(after.data(), 48000);
    // Below 0.3 for an input of 0.5 means the gain is still under 0.6 right after the burst; one
    // second later it must be back to about 1.
    EXPECT_LT(after.front(), 0.3f) << "the gain comes back slowly, so loud moments do not pump";
    EXPECT_NEAR(after.back(), 0.5f, 0.005f);
}

TEST(Limiter, SoftClipIsSmoothAndMonotonic) {
    float previous = Limiter::softClip(0.0f);
    for (int i = 1; i <= 4000; ++i) {
        const float x = static_cast<float>(i) * 0.001f;
        const float y = Limiter::softClip(x);
        ASSERT_GE(y, previous) << x;
        // The input grows by 0.001 a step, so the curve's slope may not exceed about 1.1.
        ASSERT_LT(y - previous, 0.0011f) << "no kink at " << x;
        ASSERT_FLOAT_EQ(Limiter::softClip(-x), -y);
        previous = y;
    }
}

}  // namespace
}  // namespace engine
