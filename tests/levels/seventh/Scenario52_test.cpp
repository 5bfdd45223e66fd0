// Scenario 52, the snowflakes: the completed snowflake and the uncovered one can be marked only once
// they are touchable; the star counts as moved away once it leaves the box x -3.3 to -1.3, y -0.8 to
// 0.8 (bounds count as outside); the arm is placed once, whatever the report's index; both marked, in
// either order, solve the level once.

#include "game/levels/scenarios/Scenario52.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario52Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        flakes = level.level<Scenario52>();
        ASSERT_TRUE(flakes);
    }
    void play(const std::string& script) { level.play(script + "\nwait 2\n"); }
    void putStarAt(float x, float y) {
        level.find("decore")->transform().setPosition({x, y, 0});
        level.harness.frames(1);
    }

    LevelUnderTest level{"Scenario52"};
    Scenario52* flakes = nullptr;
};

TEST_F(Scenario52Test, NeitherSnowflakeCanBeMarkedBeforeItIsCompletedOrUncovered) {
    level.harness.tap(level.at("aimTrigger")); // the snowflake still missing its arm
    level.harness.frames(2);
    EXPECT_FALSE(level.shown("aimTrigger"));
    EXPECT_FALSE(flakes->triggerOne);
    EXPECT_FALSE(level.shown("checkOne"));
    // Under the star a tap finds the star.
    level.harness.tap(level.at("decoreTrigger"));
    level.harness.frames(2);
    EXPECT_FALSE(flakes->triggerTwo);
    EXPECT_FALSE(level.shown("checkTwo"));
}

TEST_F(Scenario52Test, TheArmGoesInOnceWhateverTheIndex) {
    const engine::Vec3 place = level.position("aim");
    play("drag-name snowflakeArm aim 30");
    ASSERT_TRUE(flakes->stepOne);
    EXPECT_FALSE(level.shown("snowflakeArm"));
    EXPECT_TRUE(level.shown("keyImage"));
    EXPECT_TRUE(level.shown("aimTrigger"));
    const engine::Vec3 arm = level.find("snowflakeArm")->transform().position();
    EXPECT_NEAR(arm.x, place.x, 1e-4f);
    EXPECT_NEAR(arm.y, place.y, 1e-4f);

    // A later report, of any index, changes nothing (the arm is already hidden in its place).
    level.find("snowflakeArm")->transform().setPosition({0, -3, 0});
    flakes->TargetReached(7);
    EXPECT_FLOAT_EQ(level.find("snowflakeArm")->transform().position().x, 0.0f);
    EXPECT_FALSE(level.shown("snowflakeArm"));
}

struct StarCase {
    const char* name;
    float x, y;
    bool movedAway;
};

class Scenario52Star : public Scenario52Test, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Scenario52Star, TheStarCountsAsMovedAwayOnceItLeavesTheOpenBox) {
    const StarCase c = GetParam();
    putStarAt(c.x, c.y);
    EXPECT_EQ(flakes->stepTwo, c.movedAway);
    EXPECT_EQ(level.shown("decoreTrigger"), c.movedAway);
    // Brought back over the snowflake, the star leaves it touchable all the same.
    putStarAt(-2.3f, 0.0f);
    EXPECT_EQ(level.shown("decoreTrigger"), c.movedAway);
}

INSTANTIATE_TEST_SUITE_P(Box, Scenario52Star,
                         ::testing::Values(StarCase{"OnTheRightBound", -1.3f, 0.0f, true},
                                           StarCase{"OnTheLeftBound", -3.3f, 0.0f, true},
                                           StarCase{"OnTheTopBound", -2.3f, 0.8f, true},
                                           StarCase{"OnTheBottomBound", -2.3f, -0.8f, true},
                                           StarCase{"JustInsideTopRight", -1.31f, 0.79f, false},
                                           StarCase{"JustInsideBottomLeft", -3.29f, -0.79f, false},
                                           StarCase{"WhereItStarts", -2.3f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<StarCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Scenario52Test, BothMarkedInEitherOrderSolveTheLevelOnce) {
    play("drag-by decore 0 -2.4 30");
    ASSERT_TRUE(flakes->stepTwo);
    play("tap-name decoreTrigger");
    EXPECT_TRUE(level.shown("checkTwo"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0) << "one of the two is not enough";

    play("drag-name snowflakeArm aim 30");
    play("tap-name aimTrigger");
    EXPECT_TRUE(level.shown("checkOne"));
    level.waitForReport();
    play("tap-name aimTrigger");
    play("tap-name decoreTrigger");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
