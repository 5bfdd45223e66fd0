// Scenario 102, the food: touches on everything the kitchen shows, Tibble and the empty wall
// included, do nothing; the goal text's touch area brings the food and solves the level once.
// (The touch on the goal text itself, in the game's interface, is played in ThirdRun_test.cpp.)

#include "game/levels/scenarios/Scenario102.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

TEST(Scenario102, TouchesOnAnythingButTheGoalTextDoNothing) {
    LevelUnderTest level("Scenario102");
    ASSERT_TRUE(level.root) << level.error;
    for (const char* name : {"fridge", "cupboard", "plate", "clock", "bowl", "cat"}) {
        SCOPED_TRACE(name);
        level.harness.tap(level.at(name));
        level.harness.tap(level.at(name) + engine::Vec2{0, 0.4f});
        EXPECT_FALSE(level.shown("bowl/bowlSousage"));
    }
    level.harness.tap({-2.0f, 3.3f}); // the wall under the goal panel
    level.waitForReport();
    EXPECT_FALSE(level.shown("bowl/bowlSousage"));
    EXPECT_FALSE(level.shown("checkMark"));
    EXPECT_EQ(level.completions(), 0);
}

TEST(Scenario102, TheGoalTextBringsTheFoodOnce) {
    LevelUnderTest level("Scenario102");
    ASSERT_TRUE(level.root) << level.error;
    level.harness.tap({-4.5f, 4.4f}); // the left end of the goal panel
    EXPECT_TRUE(level.shown("bowl/bowlSousage"));
    level.harness.tap({3.0f, 4.9f});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
