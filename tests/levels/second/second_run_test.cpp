// The second run as a whole: the six levels play one after another through the game's own scene,
// from the seventh level of the play order to the twelfth pass (each level's own solution and hint
// are held to the bar of every level in tests/levels/catalogue); and the milk level's note, an extra
// hint, bought with the game's keys.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Order indexes 6 to 11.
constexpr int kFirstOrderIndex = 6;
const std::vector<RunLevel> kRun{{"Scenario9", 9},   {"Scenario10", 10}, {"Scenario101", 101},
                                 {"Scenario30", 30}, {"Scenario12", 12}, {"Scenario64", 64}};

class SecondRunInTheGame : public LevelsInTheGame {};

TEST_F(SecondRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    openGame(kFirstOrderIndex);
    playRun(kRun, kFirstOrderIndex);
}

class MilkLevelExtraHint : public LevelsInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {};

TEST_P(MilkLevelExtraHint, TheNoteOnTheWallShowsTheFirstPoursForTenKeys) {
    buyExtraHint(kFirstOrderIndex + 4, "Scenario12", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SecondRun, MilkLevelExtraHint, kExtraHintCases, extraHintCaseName);

} // namespace
} // namespace game::test
