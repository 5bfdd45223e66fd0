// The fifth run as a whole: the six levels play one after another through the game's own scene,
// from the twenty-fifth level of the play order to the thirtieth pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue); and the code box's extra hint,
// the note on the wall that shows the code.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Order indexes 24 to 29.
constexpr int kFirstOrderIndex = 24;
constexpr const char* kRun[] = {"Scenario25", "Scenario63", "Scenario22",
                                "Scenario43", "Scenario8",  "Scenario17"};

using FifthRunInTheGame = LevelsInTheGame;

TEST_F(FifthRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kRun, kFirstOrderIndex);
}

using CodeBoxExtraHint = ExtraHintInTheGame;

TEST_P(CodeBoxExtraHint, TheNoteOnTheWallShowsTheCodeForTenKeys) {
    expectExtraHint(kFirstOrderIndex + 3, "Scenario43", GetParam());
}

INSTANTIATE_TEST_SUITE_P(FifthRun, CodeBoxExtraHint, kExtraHintCases, extraHintCaseName);

} // namespace
} // namespace game::test
