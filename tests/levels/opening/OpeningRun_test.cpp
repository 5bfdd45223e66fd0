// The opening run as a whole: the six levels play one after another through the game's own scene,
// from the play button to the sixth pass (each level's own solution and hint are held to the bar of
// every level in tests/levels/catalogue). The run renders each level under the game's interface:
// into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "game/levels/framework/FramePiece.h"
#include "game/levels/scenarios/Scenario45.h"
#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

// Scenario 45's pieces start at random turns, which depend on everything drawn before the level was
// made; inside the game the taps are read off the pieces themselves.
std::string uprightTaps(const engine::SceneObject& level) {
    std::string script;
    for (const engine::Ref<FramePiece>& piece : level.getComponent<Scenario45>()->framePieces)
        for (int turn = piece->getSpin(); turn != 0 && turn < 4; ++turn)
            script += "tap-name " + piece->name() + "\nwait 30\n";
    return script;
}

// Order indexes 0 to 5.
constexpr const char* kRun[] = {"Scenario1",  "Scenario139", "Scenario54",
                                "Scenario45", "Scenario7",   "Scenario35"};

using OpeningRunInTheGame = LevelsInTheGame;

TEST_F(OpeningRunInTheGame, TheSixLevelsPlayOneAfterAnotherFromThePlayButton) {
    playRun(kRun, 0, [](const engine::SceneObject& level) {
        return level.name == "Scenario45" ? uprightTaps(level) : solutionScript(level.name);
    });
}

} // namespace
} // namespace game::test
