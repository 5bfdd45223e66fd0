// Scenario 16, the milk glass: each stone that reaches the glass raises the milk by a seventh of the
// way in 1 s and sinks out of sight; the sixth leaves it short of the rim, the seventh completes the
// level. A stone let go beside the glass falls back to the floor and changes nothing.

#include "game/levels/scenarios/Scenario16.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>

namespace game::test {
namespace {

class Scenario16Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.root) << level.error; }
    [[nodiscard]] float milkY() const { return level.find("glass/milk")->transform().localPosition().y; }
    void dropIntoGlass(int stone) {
        level.harness.drag(level.at("stone" + std::to_string(stone)), level.at("glass/glassMouth"), 20);
        level.harness.seconds(1.05f);
    }

    LevelUnderTest level{"Scenario16"};
};

TEST_F(Scenario16Test, EachStoneRaisesTheMilkOneMarkAndTheSeventhCompletes) {
    struct Step {
        int stones;
        float milkY;
    };
    const Step steps[] = {{1, -1.6114286f}, {2, -1.3728571f}, {3, -1.1342857f}, {4, -0.8957143f},
                          {5, -0.6571429f}, {6, -0.4185714f}, {7, -0.18f}};
    EXPECT_FLOAT_EQ(milkY(), Scenario16::minValue);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stones);
        dropIntoGlass(step.stones);
        EXPECT_FALSE(level.shown("stone" + std::to_string(step.stones))) << "the stone sank";
        EXPECT_NEAR(milkY(), step.milkY, 1e-5f);
        EXPECT_EQ(level.harness.log().count("==> TargetReached Scenario16"), step.stones);
        EXPECT_EQ(level.shown("checkMark"), step.stones == 7);
    }
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario16Test, TheSixthStoneLeavesTheMilkShortOfTheRimWithoutCompleting) {
    for (int stone = 1; stone <= 6; ++stone)
        dropIntoGlass(stone);
    level.waitForReport();
    EXPECT_NEAR(milkY(), -1.85f + 6 * 0.23857144f, 1e-5f);
    EXPECT_EQ(level.completions(), 0);
    EXPECT_TRUE(level.shown("stone7"));
}

TEST_F(Scenario16Test, AStoneLetGoBesideTheGlassFallsToTheFloorAndChangesNothing) {
    const engine::Vec2 air{-3.0f, 1.5f}; // above the floor, well left of the glass
    level.harness.drag(level.at("stone1"), air, 20);
    level.harness.seconds(1);
    const engine::Vec3 rest = level.position("stone1");
    EXPECT_TRUE(level.shown("stone1"));
    EXPECT_FLOAT_EQ(rest.x, air.x);
    EXPECT_LE(rest.y, -3.6f) << "back on the floor";
    EXPECT_GE(rest.y, -4.8f);
    EXPECT_FLOAT_EQ(milkY(), Scenario16::minValue);
    EXPECT_EQ(level.level<Scenario16>()->stoneCount, 0);
}

TEST_F(Scenario16Test, AReportAfterTheSeventhKeepsTheMilkAtTheRimAndReportsOnce) {
    for (int stone = 1; stone <= 7; ++stone)
        dropIntoGlass(stone);
    // Only seven stones lie in the room: an eighth report stands for a detector reporting again.
    level.level<Scenario16>()->TargetReached(0);
    level.harness.seconds(1.05f);
    level.waitForReport();
    EXPECT_FLOAT_EQ(milkY(), Scenario16::maxValue);
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
