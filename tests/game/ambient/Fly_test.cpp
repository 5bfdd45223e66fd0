/*
 * Checks a fly's hover, its wing beat and its flight into the jar on the flies template. SetUp
 * runs one frame after loading, so the hover's distance and time are set before a test reads them.
 */
#include "tests/game/ambient/AmbientFixture.h"

#include "game/ambient/Fly.h"
#include "game/core/TipMarkAnimation.h"

#include <algorithm>

namespace game::test {
namespace {

class FlyTest : public AmbientTest {
protected:
    void SetUp() override {
        load("flies.json");
        h.frames(1);
    }
    Fly& fly(const std::string& name) { return component<Fly>(name); }
    float y(const std::string& path) { return localPosition(path).y; }
};

TEST_F(FlyTest, AFlyHoversDownAndBackAroundItsRestingHeight) {
    const Fly& f = fly("fly1");
    EXPECT_EQ(f.startYpos, 1);
    EXPECT_GE(f.toYpos, 0.3f);
    EXPECT_LE(f.toYpos, 0.6f);
    EXPECT_GE(f.timeFly, 0.5f);
    EXPECT_LE(f.timeFly, 0.6f);
    // Down and up together are 0.1 s shorter than twice timeFly: with 0.55 a cycle lasts 1.0 s, or
    // 60 frames.
    const float cycle = 2 * f.timeFly - 0.1f;
    const std::vector<float> heights =
        sample<float>(static_cast<int>(cycle * 60 * 2), [this] { return y("fly1"); });
    const auto lowest = std::min_element(heights.begin(), heights.end());
    EXPECT_NEAR(*lowest, 1 - f.toYpos, 1e-3f);
    // The + 1 turns the index of the lowest sample into frames elapsed; the slack is one and a
    // half frames.
    EXPECT_NEAR(static_cast<float>(lowest - heights.begin() + 1) / 60, f.timeFly, 1.5f / 60);
    EXPECT_NEAR(heights[static_cast<size_t>(cycle * 60) - 1], 1, 0.01f) << "back up after one cycle";
    const auto secondCycle = heights.begin() + static_cast<long>(cycle * 60) + 5;
    EXPECT_LT(*std::min_element(secondCycle, heights.end()), 1 - f.toYpos + 0.01f) << "and down again";
}

TEST_F(FlyTest, TheWingsSwapFramesEveryFifthOfASecond) {
    const std::vector<int> frames = sample<int>(100, [this] {
        // One bit for each wing picture: 5 is the first frame of both wings, 10 the second, and
        // another sum means a wing is blank, doubled or out of step.
        return (shown("fly1/wingl1") ? 1 : 0) + (shown("fly1/wingl2") ? 2 : 0) + (shown("fly1/wingr1") ? 4 : 0) +
               (shown("fly1/wingr2") ? 8 : 0);
    });
    for (int f : frames) EXPECT_TRUE(f == 1 + 4 || f == 2 + 8) << "one frame of each wing, both wings alike";
    const std::vector<int> runs = runLengths(frames);
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 12, 1);
}

TEST_F(FlyTest, InTheJarEveryHoverAndTheHintButtonsHopArePausedWhileTheWingsBeat) {
    component<TipMarkAnimation>("tipButton").playMoveAnimation();  // hops from 5 s to 6 s from now
    h.seconds(4.3f);
    const float buttonRest = y("tipButton");
    fly("fly1").FlyToJar();
    h.seconds(0.5f);
    EXPECT_LT(localPosition("fly1").x, 6.4f) << "on its way";
    // That makes 4.3 + 0.5 + 0.55 = 5.35 s since the hop was ordered, inside its 5 to 6 s.
    h.seconds(0.55f);  // FlyInJar has run
    EXPECT_NE(y("tipButton"), buttonRest) << "caught mid-hop";
    const float button = y("tipButton");
    const float otherFly = y("fly2");
    h.seconds(1);
    EXPECT_EQ(y("tipButton"), button) << "the hop, sharing the id, is paused";
    EXPECT_EQ(y("fly2"), otherFly) << "every fly's hover is paused";
    EXPECT_NEAR(localPosition("fly1").x, -0.6f, 1e-3f);
    EXPECT_NEAR(localPosition("fly1").y, -2.1f, 1e-3f);
    EXPECT_NEAR(object("fly1").transform().localScale().x, 0.4f, 1e-4f);
    const bool wing = shown("fly1/wingl1");
    // Just over one beat of 0.2 s: one swap must fall in it, while two would bring the same
    // picture back.
    h.seconds(0.21f);
    EXPECT_NE(shown("fly1/wingl1"), wing) << "the wings keep beating";
}

}  // namespace
}  // namespace game::test
