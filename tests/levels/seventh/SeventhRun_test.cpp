// The seventh run as a whole: the six levels play one after another through the game's own scene,
// from the level list's thirty-seventh level to the forty-second pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue). The run renders each level
// under the game's interface: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Order indexes 36 to 41.
constexpr int kFirstOrderIndex = 36;
constexpr const char* kRun[] = {"Scenario55", "Scenario52",  "Scenario77",
                                "Scenario91", "Scenario201", "Scenario90"};

using SeventhRunInTheGame = LevelsInTheGame;

TEST_F(SeventhRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    playRun(kRun, kFirstOrderIndex);
}

} // namespace
} // namespace game::test
