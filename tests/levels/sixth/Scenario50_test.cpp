// Scenario 50, the ten finds: each find ticks its own picture in the bar and counts once; the sausage
// under Tibble cannot be found until Tibble has been slid to x 7, shows from then on even when Tibble
// comes back, and the tenth find solves the level once.

#include "game/levels/scenarios/Scenario50.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::test {
namespace {

const std::vector<std::string> kFinds{"50_ring",   "50_glasses", "50_bell", "50_feather", "50_spoon",
                                      "50_pencil", "50_ladybug", "50_coin", "50_dice"};

class Scenario50Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        room = level.level<Scenario50>();
        ASSERT_TRUE(room);
    }
    void find(const std::string& name) { level.harness.tap(level.at(name)); }
    [[nodiscard]] std::vector<bool> ticks() const {
        std::vector<bool> out;
        for (int i = 0; i < 10; ++i)
            out.push_back(level.shown("bar/icon" + std::to_string(i) + "/found"));
        return out;
    }
    [[nodiscard]] float catX() const { return level.position("cat").x; }
    // Slides Tibble with the finger, a small step a frame, until the finger has moved by dx.
    void slideCat(
        float dx, const std::function<void()>& eachFrame = [] {}) {
        const engine::Vec2 from = level.at("cat") + engine::Vec2{0, 1.5f};
        level.harness.down(from);
        const int steps = static_cast<int>(std::abs(dx) / 0.05f);
        for (int i = 1; i <= steps; ++i) {
            level.harness.move(from +
                               engine::Vec2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
            eachFrame();
        }
        level.harness.up();
    }

    LevelUnderTest level{"Scenario50"};
    Scenario50* room = nullptr;
};

TEST_F(Scenario50Test, EachFindTicksItsOwnPictureAndTwiceCountsOnce) {
    std::vector<bool> expected(10, false);
    for (std::size_t i = 0; i < kFinds.size(); ++i) {
        SCOPED_TRACE(kFinds[i]);
        find(kFinds[i]);
        find(kFinds[i]);
        expected[i] = true;
        EXPECT_EQ(ticks(), expected);
        EXPECT_EQ(room->selectedItems, static_cast<int>(i) + 1);
    }
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0) << "nine of ten";
}

TEST_F(Scenario50Test, TheSausageShowsOnceTibbleReachesSevenAndStays) {
    find("cat");
    level.harness.tap(level.position("50_sausage").xy()); // the sausage's place, under Tibble
    EXPECT_FALSE(level.shown("50_sausage"));
    EXPECT_EQ(room->selectedItems, 0);

    // Each frame of the slide: hidden while Tibble is left of 7, shown by the next frame once there.
    slideCat(2.4f, [&] {
        const float x = catX();
        if (x < Scenario50::kCatMovedX) {
            EXPECT_FALSE(level.shown("50_sausage")) << "Tibble at " << x;
        } else {
            level.harness.frames(1);
            EXPECT_TRUE(level.shown("50_sausage")) << "Tibble at " << x;
        }
    });
    ASSERT_GE(catX(), Scenario50::kCatMovedX);
    EXPECT_TRUE(room->isCatMoved);

    slideCat(-2.4f);
    ASSERT_LT(catX(), 6.0f);
    EXPECT_TRUE(level.shown("50_sausage")) << "it stays when Tibble comes back";
}

TEST_F(Scenario50Test, TheTenthFindSolvesTheLevelOnce) {
    for (const std::string& name : kFinds)
        find(name);
    slideCat(2.4f);
    find("50_sausage");
    EXPECT_TRUE(room->passed);
    EXPECT_EQ(ticks(), std::vector<bool>(10, true));
    find("50_sausage");
    find("50_ring");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario50Test, ATouchAreaListedTwiceIsTickedTwiceByOneTouch) {
    room->trigers[1] = room->trigers[0]; // a list that names the ring at positions 0 and 1
    find("50_ring");
    EXPECT_EQ(room->selectedItems, 2);
    EXPECT_EQ(ticks(),
              (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
}

} // namespace
} // namespace game::test
