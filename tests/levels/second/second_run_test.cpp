// The second run as a whole: the six levels play one after another through the game's own scene,
// from the seventh level of the play order to the twelfth pass (each level's own solution and hint
// are held to the bar of every level in tests/levels/catalogue).

#include "tests/levels/support/RunInTheGame.h"

namespace game::test {
namespace {

constexpr int kFirstOrderIndex = 6;

using SecondRunInTheGame = RunInTheGame;

TEST_F(SecondRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kFirstOrderIndex,
            {"Scenario9", "Scenario10", "Scenario101", "Scenario30", "Scenario12", "Scenario64"});
}

using MilkLevelExtraHint = ExtraHintInTheGame;

TEST_P(MilkLevelExtraHint, TheNoteOnTheWallShowsTheFirstPoursForTenKeys) {
    checkExtraHint(kFirstOrderIndex + 4, "Scenario12");
}

INSTANTIATE_TEST_SUITE_P(SecondRun, MilkLevelExtraHint, kExtraHintCases, extraHintName);

} // namespace
} // namespace game::test
