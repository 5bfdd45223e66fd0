// Scenario 65, the cow's milk: only a tap on the cow brings the milk out, and tapping it again keeps
// it where it is; the milk let go away from the bowl falls back to the grass, and brought to the bowl
// it stays there and makes Tibble happy, once.

#include "game/levels/scenarios/Scenario65.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario65Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.root) << level.error; }
    void tapCow() { level.harness.tap(level.at("65_milk")); }

    LevelUnderTest level{"Scenario65"};
};

TEST_F(Scenario65Test, OnlyTheCowBringsOutTheMilkAndAgainLeavesItWhereItIs) {
    const engine::Vec2 milkPlace = level.at("milkGlass");
    for (const char* elsewhere : {"bucket", "barn", "bowl", "tree"})
        level.harness.tap(level.at(elsewhere));
    level.harness.tap(milkPlace);
    EXPECT_FALSE(level.shown("milkGlass"));

    tapCow();
    ASSERT_TRUE(level.shown("milkGlass"));
    level.harness.drag(milkPlace, {1.0f, -3.9f}, 15);
    const engine::Vec3 moved = level.position("milkGlass");
    ASSERT_NE(moved.x, milkPlace.x);
    tapCow();
    EXPECT_TRUE(level.shown("milkGlass"));
    EXPECT_EQ(level.position("milkGlass").x, moved.x);
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario65Test, MilkLetGoInTheAirFallsBackToTheGrass) {
    tapCow();
    level.harness.drag(level.at("milkGlass"), {0.0f, 1.5f}, 15);
    level.harness.seconds(1);
    EXPECT_LE(level.position("milkGlass").y, -3.3f);
    EXPECT_GE(level.position("milkGlass").y, -4.6f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario65Test, TheMilkBroughtToTheBowlStaysThereAndSolvesTheLevelOnce) {
    tapCow();
    level.harness.drag(level.at("milkGlass"), level.at("bowl"), 30);
    const engine::Vec3 placed = level.position("milkGlass");
    EXPECT_LT(std::abs(placed.x - level.position("bowl").x), 2.0f) << "beside the bowl";
    level.harness.drag(level.at("milkGlass"), {-5.0f, -4.0f}, 15);
    EXPECT_EQ(level.position("milkGlass").x, placed.x) << "it stays at the bowl";
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
