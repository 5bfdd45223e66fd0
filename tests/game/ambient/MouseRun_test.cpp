/*
 * Checks a mouse that runs between x = -6 and 6: the stepping of its legs, its facing, the sausage
 * it carries back, and how it pauses, stops and starts again. Its component sits on the template's
 * root, hence the empty paths. Pausing the legs leaves the run going, while stopping the mouse
 * holds its position, so the tests watch legs and position separately.
 */
#include "tests/game/ambient/AmbientFixture.h"

#include "game/ambient/MouseRun.h"

#include <algorithm>

namespace game::test {
namespace {

class MouseRunTest : public AmbientTest {
protected:
    void SetUp() override { load("mouse.json"); }
    MouseRun& mouse() { return component<MouseRun>(""); }
    float x() { return object("").transform().position().x; }
    // The frame shown by every leg, or -1 when a leg shows none, several, or not the same as the others.
    int legFrame() {
        // -2 means that no leg has been read yet. It has to differ from -1, which a leg without a
        // visible frame gives.
        int common = -2;
        for (int leg = 1; leg <= 4; ++leg) {
            int shownFrame = -1;
            for (int f = 0; f < 5; ++f) {
                if (!shown("leg" + std::to_string(leg) + "/f" + std::to_string(f))) continue;
                if (shownFrame != -1) return -1;
                shownFrame = f;
            }
            if (common != -2 && shownFrame != common) return -1;
            common = shownFrame;
        }
        return common;
    }
};

TEST_F(MouseRunTest, TheLegsStepThroughFramesZeroToPawCountEveryTenthOfASecond) {
    const std::vector<int> frames = sample<int>(120, [this] { return legFrame(); });
    std::vector<int> order;
    for (size_t i = 0; i < frames.size(); ++i)
        if (i == 0 || frames[i] != frames[i - 1]) order.push_back(frames[i]);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
    const std::vector<int> runs = runLengths(frames);
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        // A step of 0.1 s is 6 frames; it takes a seventh when the summed frame times fall just
        // short of 0.1.
        EXPECT_GE(runs[i], 6) << "step " << i;
        EXPECT_LE(runs[i], 7) << "step " << i;
    }
}

TEST_F(MouseRunTest, WithTheLegsPausedTheMouseKeepsRunningOnFrozenLegs) {
    h.seconds(0.25f);
    mouse().MausePauseAnimation(false);
    const int frozen = legFrame();
    const float before = x();
    h.seconds(0.5f);
    EXPECT_EQ(legFrame(), frozen);
    EXPECT_GT(x(), before);
    mouse().playAnimation = true;
    // 0.12 s is a little more than one step of 0.1 s, enough for the legs to leave the frozen
    // frame.
    h.seconds(0.12f);
    EXPECT_NE(legFrame(), frozen) << "the timer kept running meanwhile";
}

TEST_F(MouseRunTest, TheMouseRunsToAndFroTurningAboutAndCarryingTheSausageBackFromTheRight) {
    struct Frame {
        float x;
        bool sausage;
        float scaleX;
        bool operator==(const Frame&) const = default;
    };
    const std::vector<Frame> frames = sample<Frame>(
        200, [this] { return Frame{x(), shown("sausage"), object("").transform().localScale().x}; });
    // Split the path into runs by the direction of travel from each frame to the next (the turn
    // happens in the frame that reaches the end).
    std::vector<std::pair<int, size_t>> runs;  // direction, frames
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        // The direction looks ahead: at x = 6 the next x is smaller, so that frame already counts
        // as leftward and must show the sausage and the flipped scale.
        const int direction = frames[i + 1].x > frames[i].x ? 1 : -1;
        if (runs.empty() || runs.back().first != direction) runs.emplace_back(direction, 0);
        ++runs.back().second;
        const Frame& f = frames[i];
        EXPECT_EQ(f.sausage, direction < 0) << "frame " << i << ": carried on the way back from the right";
        EXPECT_EQ(f.scaleX, direction < 0 ? -1 : 1) << "frame " << i << ": facing its way";
        EXPECT_GE(f.x, -6 - 1e-4f);
        EXPECT_LE(f.x, 6 + 1e-4f);
    }
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 1);
    // runs[1] is the first run from one end to the other; runs[0] begins wherever the template
    // puts the mouse.
    EXPECT_NEAR(static_cast<float>(runs[1].second), 60, 1) << "one run takes runTime";
    const float turn = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
    EXPECT_NEAR(turn, 6, 1e-4f);
}

TEST_F(MouseRunTest, MauseStopAnimationStopsTheMouseWhereItIsUntilStartRunning) {
    h.seconds(0.5f);
    mouse().MauseStopAnimation();
    h.frames(1);
    const float stopped = x();
    h.seconds(2);
    EXPECT_EQ(x(), stopped);
    EXPECT_FALSE(shown("sausage"));
    mouse().StartRunning(false);
    // A whole crossing takes 60 frames, so 75 are enough to reach the left end and turn back.
    const std::vector<float> path = sample<float>(75, [this] { return x(); });
    EXPECT_NEAR(*std::min_element(path.begin(), path.end()), -6, 1e-4f) << "off to the left";
    EXPECT_GT(path.back(), -6) << "and back again";
}

}  // namespace
}  // namespace game::test
