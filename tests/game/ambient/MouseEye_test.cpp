/*
 * Checks the timing of an eye that blinks and, when allowed, looks aside. Options are set before
 * the first frame runs; watch then condenses the look after each frame into runs of equal looks,
 * which the tests walk in order. The last run's length is not checked, because the end of the
 * sampling may cut it short.
 */
#include "tests/game/ambient/AmbientFixture.h"

#include "game/ambient/MouseEye.h"

namespace game::test {
namespace {

enum class Look { Open, Closed, Aside };

class MouseEyeTest : public AmbientTest {
protected:
    void SetUp() override { load("eye.json"); }
    MouseEye& eye() { return component<MouseEye>(""); }
    // Open means that neither overlay is shown; if both were, closed would win.
    Look look() { return shown("closed") ? Look::Closed : shown("aside") ? Look::Aside : Look::Open; }
    // Runs `seconds` and returns the runs of the eye's looks as (look, frames).
    std::vector<std::pair<Look, int>> watch(float seconds) {
        const std::vector<Look> looks = sample<Look>(static_cast<int>(seconds * 60), [this] { return look(); });
        std::vector<std::pair<Look, int>> runs;
        for (Look l : looks) {
            if (runs.empty() || runs.back().first != l) runs.emplace_back(l, 0);
            ++runs.back().second;
        }
        return runs;
    }
};

TEST_F(MouseEyeTest, WithoutLookingAsideTheEyeOnlyBlinks) {
    const auto runs = watch(30);
    ASSERT_GE(runs.size(), 12u);
    EXPECT_EQ(runs[0].first, Look::Open);
    EXPECT_NEAR(runs[0].second, 24, 1) << "the first blink after 0.4 s";
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        if (runs[i].first == Look::Closed) {
            EXPECT_NEAR(runs[i].second, 9, 1) << "closed for 0.15 s";
        } else {
            ASSERT_EQ(runs[i].first, Look::Open) << "never aside";
            // 0.8 to 2.8 s between blinks is 48 to 168 frames, with one frame of slack.
            EXPECT_GE(runs[i].second, 0.8f * 60 - 1);
            EXPECT_LE(runs[i].second, 2.8f * 60 + 1);
        }
    }
}

TEST_F(MouseEyeTest, WithLookingAsideTheEyeLooksAsideForTwoSecondsAfterEveryFiveToNineBlinks) {
    eye().useLook = true;
    const auto runs = watch(90);
    int blinks = 0;
    int looks = 0;
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].first == Look::Closed) ++blinks;
        if (runs[i].first != Look::Aside) continue;
        ++looks;
        EXPECT_NEAR(runs[i].second, 120, 1) << "aside for 2 s";
        EXPECT_EQ(runs[i + 1].first, Look::Open);
        if (i + 2 < runs.size()) {
            EXPECT_NEAR(runs[i + 1].second, 30, 1) << "the next blink 0.5 s after looking back";
        }
        if (looks == 1) {
            EXPECT_EQ(blinks, 5) << "the first look after five blinks";
        } else {
            EXPECT_GE(blinks, 5);
            EXPECT_LE(blinks, 9);
        }
        // Starting again from 0 makes the count that of the blinks since the last look, not since
        // the start.
        blinks = 0;
    }
    EXPECT_GE(looks, 3);
}

TEST_F(MouseEyeTest, WithoutAnEyeLookingAsideTheEyeRestsInsteadOfLooking) {
    eye().useLook = true;
    eye().eye2 = nullptr;
    const auto runs = watch(40);
    int blinks = 0;
    for (size_t i = 0; i + 1 < runs.size() && blinks <= 5; ++i) {
        ASSERT_NE(runs[i].first, Look::Aside);
        if (runs[i].first == Look::Closed) ++blinks;
        if (blinks == 5 && runs[i].first == Look::Open) {
            // The pause adds 2.5 s to the usual 0.8 to 2.8 s, giving 3.3 to 5.3 s, or 198 to 318
            // frames.
            EXPECT_GE(runs[i].second, (0.8f + 2.5f) * 60 - 1) << "a 2 s rest and 0.5 s more before the sixth blink";
            EXPECT_LE(runs[i].second, (2.8f + 2.5f) * 60 + 1);
            // Not a real blink: going past 5 ends the loop and lets the last check prove that the
            // long rest was reached.
            ++blinks;
        }
    }
    EXPECT_GT(blinks, 5);
}

}  // namespace
}  // namespace game::test
