// The sixth run as a whole: the six levels play one after another through the game's own scene,
// from the thirty-first level of the play order to the thirty-sixth pass (each level's own solution
// and hint are held to the bar of every level in tests/levels/catalogue); and the two extra hints,
// the study's note and the room's magnifier, bought with the game's keys.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Order indexes 30 to 35.
constexpr int kFirstOrderIndex = 30;
constexpr const char* kRun[] = {"Scenario16", "Scenario57", "Scenario32",
                                "Scenario53", "Scenario65", "Scenario50"};

class SixthRunInTheGame : public LevelsInTheGame {};

TEST_F(SixthRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kRun, kFirstOrderIndex);
}

using StudyLevelExtraHint = ExtraHintInTheGame;

TEST_P(StudyLevelExtraHint, TheNoteShowsTheSwitchAndTheLineToTheJarForTenKeys) {
    expectExtraHint(kFirstOrderIndex + 3, "Scenario53", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SixthRun, StudyLevelExtraHint, kExtraHintCases, extraHintCaseName);

using RoomLevelExtraHint = ExtraHintInTheGame;

TEST_P(RoomLevelExtraHint, TheMagnifierRingsTheHardestFindsForTenKeys) {
    expectExtraHint(kFirstOrderIndex + 5, "Scenario50", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SixthRun, RoomLevelExtraHint, kExtraHintCases, extraHintCaseName);

} // namespace
} // namespace game::test
