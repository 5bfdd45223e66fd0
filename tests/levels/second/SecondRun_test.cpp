// The second run as a whole: the six levels play one after another through the game's own scene,
// from the seventh level of the play order to the twelfth pass (each level's own solution and hint
// are held to the bar of every level in tests/levels/catalogue). The run renders each level under
// the game's interface: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Template names in play order (order indexes 6 to 11).
constexpr const char* kRun[] = {"Scenario9",  "Scenario10", "Scenario101",
                                "Scenario30", "Scenario12", "Scenario64"};
constexpr int kFirstOrderIndex = 6;
constexpr int kMilkOrderIndex = kFirstOrderIndex + 4;

class SecondRunInTheGame : public LevelsInTheGame {};

TEST_F(SecondRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kRun, kFirstOrderIndex);
}

using MilkLevelExtraHint = ExtraHintInTheGame;

TEST_P(MilkLevelExtraHint, TheNoteOnTheWallShowsTheFirstPoursForTenKeys) {
    expectExtraHint(kMilkOrderIndex, "Scenario12", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SecondRun, MilkLevelExtraHint, kExtraHintCases, extraHintCaseName);

} // namespace
} // namespace game::test
