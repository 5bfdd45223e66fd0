// The third run as a whole: the six levels play one after another through the game's own scene,
// from the thirteenth level of the play order to the eighteenth pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue). Beside it, what needs the
// game's interface: the food level answered on the goal text itself, and the mouse level's extra
// hint paid with keys. Renders go into a temporary folder, or into TIBBLE_LEVEL_SHOTS.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Template names in play order (order indexes 12 to 17).
constexpr const char* kRun[] = {"Scenario42",  "Scenario13", "Scenario34",
                                "Scenario102", "Scenario4",  "Scenario11"};
constexpr int kFirstOrderIndex = 12;
constexpr int kFoodOrderIndex = kFirstOrderIndex + 3;
constexpr int kMouseOrderIndex = kFirstOrderIndex + 4;

class ThirdRunInTheGame : public LevelsInTheGame {};

TEST_F(ThirdRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kRun, kFirstOrderIndex);
}

TEST_F(ThirdRunInTheGame, TheFoodAppearsWhenTheGoalTextItselfIsTouched) {
    openTheGame(kFoodOrderIndex);
    engine::SceneObject* level = start(kFoodOrderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario102");
    engine::SceneObject* goalText = h.find("LevelUI/scenarioGoal/goalText");
    ASSERT_NE(goalText, nullptr);
    ASSERT_TRUE(goalText->activeInHierarchy());
    const std::optional<engine::Vec2> words = engine::screenPointOfElement(*goalText);
    ASSERT_TRUE(words);

    h.tapScreen(*words + engine::Vec2{-300, 0}); // on the words, left of the middle
    EXPECT_TRUE(level->find("bowl/bowlSousage")->activeSelf());
    h.seconds(kCompletionSeconds + 0.2f);
    EXPECT_EQ(h.log().count(kCompletedLine), 1);
    EXPECT_EQ(Player(h.scene()).getProgressIndex(), kFoodOrderIndex + 1);
}

using MouseLevelExtraHint = ExtraHintInTheGame;

TEST_P(MouseLevelExtraHint, TheNoteOnTheWallShowsTheThreeTouchesForTenKeys) {
    expectExtraHint(kMouseOrderIndex, "Scenario4", GetParam());
}

INSTANTIATE_TEST_SUITE_P(ThirdRun, MouseLevelExtraHint, kExtraHintCases, extraHintCaseName);

} // namespace
} // namespace game::test
