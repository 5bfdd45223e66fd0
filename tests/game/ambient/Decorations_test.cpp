/*
 * Plays the decoration template and checks how its parts move: pupil, fish, hand, ship, balloon
 * and flip-book, with a turning interface element built separately. SetUp loads a new template for
 * each test. A test then either samples a value after every frame and checks the series for
 * extremes, steps and run lengths, or advances by seconds and reads single positions. Index i of a
 * series is the state after frame i + 1, and the sums take 60 frames to a second.
 */
#include "tests/game/ambient/AmbientFixture.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/ambient/DogPupil.h"
#include "game/ambient/Fish.h"
#include "game/ambient/FrameChange.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

class DecorationsTest : public AmbientTest {
protected:
    void SetUp() override { load("decorations.json"); }
    float y(const std::string& path) { return localPosition(path).y; }
    // The page of the flip-book shown, or -1 unless exactly one is.
    int page() {
        int shownPage = -1;
        for (int p = 0; p < 3; ++p) {
            if (!shown("book/page" + std::to_string(p))) continue;
            if (shownPage != -1) return -1;
            shownPage = p;
        }
        return shownPage;
    }
};

TEST_F(DecorationsTest, ThePupilGlancesFirstAfterAFifthOfASecondThenEveryTwoToFourSeconds) {
    const engine::Vec3 rest{0.2f, 0.1f, 0};
    const std::vector<engine::Vec3> path = sample<engine::Vec3>(40 * 60, [this] { return localPosition("dog/pupil"); });
    std::vector<int> starts;  // frames in which a glance leaves the resting place
    bool down = false, sideways = false;
    for (size_t i = 0; i < path.size(); ++i) {
        const bool away = !engine::approx(path[i], rest, 1e-6f);
        // A glance starts at a sample off the resting place whose predecessor was at rest. The + 1
        // turns the index into a frame count: index 11 is frame 12, or 0.2 s.
        if (away && (i == 0 || engine::approx(path[i - 1], rest, 1e-6f))) starts.push_back(static_cast<int>(i) + 1);
        down = down || path[i].y < rest.y - 1e-3f;
        sideways = sideways || path[i].x < rest.x - 1e-3f;
        EXPECT_GE(path[i].y, rest.y - 0.15f - 1e-4f);
        EXPECT_GE(path[i].x, rest.x - 0.1f - 1e-4f);
    }
    ASSERT_GE(starts.size(), 8u);
    EXPECT_GE(starts[0], 12);
    EXPECT_LE(starts[0], 12 + 12 + 2) << "at 0.2 s, or 0.2 s later for a sideways glance";
    for (size_t i = 1; i < starts.size(); ++i) {
        // The gap of 2 to 4 s is 120 to 240 frames, widened by 12 because either glance may be a
        // delayed sideways one, and by 2 for frame rounding: 106 to 254.
        EXPECT_GE(starts[i] - starts[i - 1], 2 * 60 - 12 - 2) << "glance " << i;
        EXPECT_LE(starts[i] - starts[i - 1], 4 * 60 + 12 + 2) << "glance " << i;
    }
    EXPECT_TRUE(down);
    EXPECT_TRUE(sideways);
}

TEST_F(DecorationsTest, PausingThePupilsIdHaltsAGlance) {
    h.seconds(0.7f);  // a glance is under way (a downward one at most half done)
    const engine::Vec3 during = localPosition("dog/pupil");
    ASSERT_FALSE(engine::approx(during, {0.2f, 0.1f, 0}, 1e-6f));
    // The count of 1 shows that a glance really was running under this id, so the stillness
    // checked below comes from the pause.
    EXPECT_EQ(engine::TweenManager::of(h.scene()).pause(DogPupil::kGlanceTweenId), 1);
    h.seconds(1);
    EXPECT_EQ(localPosition("dog/pupil"), during);
}

TEST_F(DecorationsTest, TheFishBobsDownAndBackWithoutEndUntilStopped) {
    // Timed from after this frame, the checks fall at 1.2 s (low), 2.2 s (high) and 3.4 s (low
    // again).
    h.frames(1);
    h.seconds(1.2f);
    EXPECT_NEAR(y("fish"), -1.25f, 1e-3f);
    h.seconds(1);
    EXPECT_NEAR(y("fish"), -1, 1e-3f);
    h.seconds(1.2f);
    EXPECT_NEAR(y("fish"), -1.25f, 1e-3f) << "and again";
    h.seconds(0.4f);
    component<Fish>("fish").stopAnimation();
    const float stopped = y("fish");
    h.seconds(2);
    EXPECT_EQ(y("fish"), stopped);
}

TEST_F(DecorationsTest, TheHandWavesBetweenAboutElevenAndAHalfDegreesEachWayAtThirtyDegreesASecond) {
    const std::vector<float> angles = sample<float>(5 * 60, [this] {
        // The signed difference from 0 makes a clockwise swing read as about -11.5 rather than
        // 348.5, so the extremes can be compared.
        return engine::deltaAngle(0, object("mice/hand").transform().eulerAngles().z);
    });
    EXPECT_GT(angles[5], 0) << "turning counter-clockwise first";
    const auto [low, high] = std::minmax_element(angles.begin(), angles.end());
    EXPECT_NEAR(*high, 11.5f, 0.6f);
    EXPECT_NEAR(*low, -11.5f, 0.6f);
    // 30 degrees a second is 0.5 a frame. The absolute value covers both directions, and a frame
    // that turns the hand about must make a full step too.
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(std::fabs(angles[i] - angles[i - 1]), 0.5f, 1e-3f);
    EXPECT_EQ(localPosition("mice/hand"), (engine::Vec3{0.4f, 0.3f, 0})) << "it turns about its own position";
}

TEST_F(DecorationsTest, TheShipSinksFirstAndRocksByAFixedStepPerFrame) {
    const std::vector<float> heights = sample<float>(1000, [this] { return y("ship"); });
    EXPECT_NEAR(heights[0], -2.0005f, 1e-6f);
    EXPECT_NEAR(heights[1], -2.001f, 1e-6f);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    // Sinking 0.1 at 0.0005 a frame takes 200 frames, which puts the low near index 199.
    EXPECT_NEAR(*low, -2.1f, 0.001f);
    EXPECT_NEAR(*high, -1.9f, 0.001f);
    EXPECT_GT(low - heights.begin(), 195);
    EXPECT_LT(low - heights.begin(), 205);
}

TEST_F(DecorationsTest, TheBalloonSinksForSixTenthsOfASecondThenRisesAsLong) {
    const std::vector<float> heights = sample<float>(150, [this] { return y("balloon"); });
    EXPECT_NEAR(heights[0], 2 - 0.0008f, 1e-6f);
    // The search stops at 60 samples because the balloon sinks again after 72, and that later dip
    // could tie with the first.
    const auto low = std::min_element(heights.begin(), heights.begin() + 60);
    EXPECT_NEAR(static_cast<float>(low - heights.begin()), 35, 1.5f);
    // 0.6 s is 36 frames, so the low is near index 35 and 36 * 0.0008 = 0.0288 deep; the tolerance
    // is about two steps.
    EXPECT_NEAR(*low, 2 - 36 * 0.0008f, 0.0017f);
    EXPECT_NEAR(heights[71], 2, 0.0025f) << "back at its height after 1.2 s";
    EXPECT_LT(heights[100], heights[90]) << "and sinking again";
}

TEST_F(DecorationsTest, TheFlipBookShowsItsFramesInTurnEveryFourTenthsOfASecond) {
    const std::vector<int> pages = sample<int>(170, [this] { return page(); });
    std::vector<int> order;
    for (size_t i = 0; i < pages.size(); ++i)
        if (i == 0 || pages[i] != pages[i - 1]) order.push_back(pages[i]);
    // At 24 frames a page, 170 frames hold seven full pages (168 frames) and the start of an
    // eighth.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    const std::vector<int> runs = runLengths(pages);
    // The first and last runs are left out, since the sampling window may cut them short.
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 24, 1);
}

TEST_F(DecorationsTest, ARandomFlipBookAlwaysShowsExactlyOneFrame) {
    component<FrameChange>("book").useRandom = true;
    const std::vector<int> pages = sample<int>(60 * 20, [this] { return page(); });
    for (int p : pages) ASSERT_NE(p, -1);
    for (int p = 0; p < 3; ++p) EXPECT_NE(std::find(pages.begin(), pages.end(), p), pages.end()) << "page " << p;
}

TEST_F(DecorationsTest, AOneFrameFlipBookKeepsItsFrameShown) {
    FrameChange& book = component<FrameChange>("book");
    book.items.resize(1);
    for (bool random : {false, true}) {
        book.useRandom = random;
        h.seconds(2);
        EXPECT_TRUE(shown("book/page0")) << "random " << random;
        EXPECT_EQ(book.currenItem, 0);
    }
}

TEST_F(DecorationsTest, AnInterfaceElementTurnsTenDegreesASecond) {
    engine::LoadResult canvas = h.instantiateJson(R"({"name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
        "children": [{"name": "sun", "rect": {"sizeDelta": [200, 200]}, "image": {},
                      "components": [{"type": "RectTransformRotate"}]}]})");
    ASSERT_TRUE(canvas.ok()) << canvas.error;
    // This frame comes on top of the timed second. It can add 10 / 60 = 0.17 degrees, which the
    // tolerance of 0.2 takes in.
    h.frames(1);
    h.seconds(1);
    EXPECT_NEAR(canvas.root->find("sun")->transform().eulerAngles().z, 10, 0.2f);
}

}  // namespace
}  // namespace game::test
