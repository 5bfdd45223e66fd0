/*
 * Steps a button made from JSON frame by frame, checking its scale at set times and its bounds on
 * every frame between them.
 */
#include "game/ui/PlayBtnAnimation.h"

#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::test {
namespace {

TEST(PlayBtnAnimation, PulsesToOnePointOneAndBackWithoutEnd) {
    GameHarness h;
    const engine::LoadResult made =
        h.instantiateJson(R"({"name": "btnPlay", "components": [{"type": "PlayBtnAnimation"}]})");
    ASSERT_TRUE(made.ok()) << made.error;
    const engine::Transform& t = made.root->transform();
    h.frames(1);
    // One pulse takes 1.6 s with its peak halfway: 8.8 s is 5.5 pulses in, so 1.1, and 9.6 s is
    // six, so 1.0.
    const struct {
        float at;
        float scale;
    } marks[] = {{0.8f, 1.1f}, {1.6f, 1.0f}, {2.4f, 1.1f}, {3.2f, 1.0f}, {8.8f, 1.1f}, {9.6f, 1.0f}};
    float now = 0;
    float highest = 0, lowest = 2;
    for (const auto& mark : marks) {
        // The margin absorbs rounding in the summed steps: 0.8 s is 48 frames, and a sum just
        // short of it would otherwise run a 49th.
        while (now < mark.at - 1e-3f) {
            h.frames(1);
            now += 1.0f / 60.0f;
            highest = std::max(highest, t.localScale().x);
            lowest = std::min(lowest, t.localScale().x);
        }
        EXPECT_NEAR(t.localScale().x, mark.scale, 2e-3f) << "at " << mark.at << " s";
        EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().y) << "uniform";
    }
    EXPECT_LE(highest, 1.1f + 1e-4f);
    EXPECT_GE(lowest, 1.0f - 1e-4f);
}

}  // namespace
}  // namespace game::test
