// The fifth run as a whole: the six levels play one after another through the game's own scene,
// from the twenty-fifth level of the play order to the thirtieth pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue); and the code box's extra hint,
// the note on the wall that shows the code.

#include "tests/levels/support/RunInTheGame.h"

namespace game::test {
namespace {

constexpr int kFirstOrderIndex = 24;

using FifthRunInTheGame = RunInTheGame;

TEST_F(FifthRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kFirstOrderIndex,
            {"Scenario25", "Scenario63", "Scenario22", "Scenario43", "Scenario8", "Scenario17"});
}

using CodeBoxExtraHint = ExtraHintInTheGame;

TEST_P(CodeBoxExtraHint, TheNoteOnTheWallShowsTheCodeForTenKeys) {
    checkExtraHint(kFirstOrderIndex + 3, "Scenario43");
}

INSTANTIATE_TEST_SUITE_P(FifthRun, CodeBoxExtraHint, kExtraHintCases, extraHintName);

} // namespace
} // namespace game::test
