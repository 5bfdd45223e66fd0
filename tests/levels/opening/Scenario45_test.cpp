// Scenario 45: the picture counts as solved only when a turn ends with every piece upright; the
// extra hint shows the finished picture for 10 keys, through the game manager of the real scene.

#include "game/levels/framework/FramePiece.h"
#include "game/levels/scenarios/Scenario45.h"
#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

constexpr float kTurnSeconds = 0.4f;

void setAllUpright(Scenario45& level) {
    for (const engine::Ref<FramePiece>& piece : level.framePieces) {
        piece->spin = 0;
        piece->transform().setLocalEulerAngles({0, 0, 0});
    }
}

TEST(Scenario45, UprightAtTheStartIsNotSolvedUntilATurnEndsUpright) {
    LevelUnderTest level("Scenario45");
    ASSERT_TRUE(level.root) << level.error;
    setAllUpright(*level.level<Scenario45>());
    level.harness.seconds(1);
    EXPECT_EQ(level.completions(), 0);

    const engine::Vec2 middle = level.at("piece_4");
    for (int tap = 1; tap <= 3; ++tap) {
        level.harness.tap(middle);
        level.harness.seconds(kTurnSeconds + 0.1f);
    }
    EXPECT_EQ(level.completions(), 0); // piece 4 is three quarter turns away

    level.harness.tap(middle);
    level.harness.seconds(kTurnSeconds / 2);
    EXPECT_FALSE(level.harness.log().contains("Main -> DoCaseCompleted"));
    level.harness.seconds(kTurnSeconds + 1.5f);
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenario45, ATurnThatLeavesAnotherPieceCrookedDoesNotSolve) {
    LevelUnderTest level("Scenario45");
    ASSERT_TRUE(level.root) << level.error;
    Scenario45& scenario = *level.level<Scenario45>();
    setAllUpright(scenario);
    scenario.framePieces[8]->spin = 3;
    for (int tap = 0; tap < 4; ++tap) {
        level.harness.tap(level.at("piece_0"));
        level.harness.seconds(kTurnSeconds + 0.1f);
    }
    level.harness.seconds(1.5f);
    EXPECT_EQ(level.completions(), 0);
}

// The extra hint needs the game manager: the level is played inside the game's scene, started from
// the level list after three passed levels.
using Scenario45ExtraHint = ExtraHintInTheGame;

TEST_P(Scenario45ExtraHint, PaysTenKeysToShowTheFinishedPicture) {
    expectExtraHint(3, "Scenario45", GetParam(), "extraTipPicture");
}

INSTANTIATE_TEST_SUITE_P(Keys, Scenario45ExtraHint,
                         ::testing::Values(ExtraHintCase{50, true, 40, "Fifty"},
                                           ExtraHintCase{10, true, 0, "ExactlyTen"},
                                           ExtraHintCase{9, false, 9, "Nine"}),
                         extraHintCaseName);

} // namespace
} // namespace game::test
