// Scenario 54: the cheese only counts once the door is open; the open door does nothing more.

#include "game/levels/scenarios/Scenarion54.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

TEST(Scenarion54, AReportBeforeTheDoorOpensIsIgnoredAndALaterOneSolves) {
    LevelUnderTest level("Scenario54");
    ASSERT_TRUE(level.root) << level.error;
    level.level<Scenarion54>()->TargetReached(0);
    level.harness.seconds(1.6f);
    EXPECT_TRUE(level.harness.log().contains("==> TargetReached"));
    EXPECT_EQ(level.completions(), 0);

    // Dragged against the closed door, the cheese reaches no target and falls to the floor.
    level.harness.drag(level.at("cheese"), level.at("cupboard"), 20);
    level.harness.seconds(1);
    EXPECT_EQ(level.completions(), 0);
    EXPECT_LT(level.at("cheese").y, -3.0f);

    level.harness.tap(level.at("cupboard/door"));
    EXPECT_TRUE(level.shown("cupboard/doorOpen"));
    EXPECT_TRUE(level.shown("cupboard/Aim"));
    level.harness.drag(level.at("cheese"), level.at("cupboard/Aim"), 20);
    level.harness.seconds(1.6f);
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenarion54, TouchingTheOpenDoorAgainDoesNothing) {
    LevelUnderTest level("Scenario54");
    ASSERT_TRUE(level.root) << level.error;
    level.harness.tap(level.at("cupboard/door"));
    ASSERT_FALSE(level.shown("cupboard/door"));
    ASSERT_FALSE(level.level<Scenarion54>()->doorClose);

    const engine::SceneObject* openDoor = level.find("cupboard/doorOpen");
    ASSERT_NE(openDoor, nullptr);
    level.harness.tap(openDoor->transform().transformPoint({-2.6f, 0, 0}).xy());
    level.harness.frames(5);
    EXPECT_FALSE(level.shown("cupboard/door"));
    EXPECT_TRUE(level.shown("cupboard/doorOpen"));
    EXPECT_TRUE(level.shown("cupboard/Aim"));
    EXPECT_EQ(level.completions(), 0);
}

}  // namespace
}  // namespace game::test
