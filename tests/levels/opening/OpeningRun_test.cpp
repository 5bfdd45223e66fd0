// The opening run as a whole: the six levels play one after another through the game's own scene,
// from the play button to the sixth pass (each level's own solution and hint are held to the bar of
// every level in tests/levels/catalogue). The run renders each level under the game's interface:
// into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "game/core/GameManager.h"
#include "game/levels/framework/FramePiece.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/scenarios/Scenario45.h"
#include "game/shared/Player.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cstdlib>
#include <filesystem>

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

TEST(OpeningRunInTheGame, TheSixLevelsPlayOneAfterAnotherFromThePlayButton) {
    GameHarness h;
    h.store().setInt("RateUsShown", 1);  // no rating dialog over the passed screen of level 5
    const engine::LoadResult scene = h.loadScene("scenes/main.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    h.frames(1);
    ASSERT_NE(GameManager::instance, nullptr);
    std::string error;
    ASSERT_TRUE(h.runScript("tap-bound OnpLayClicked\n", &error)) << error;

    const char* order[] = {"Scenario1", "Scenario139", "Scenario54", "Scenario45", "Scenario7", "Scenario35"};
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(order[index]);
        h.frames(2);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, order[index]);
        levelScreenshot(h, order[index], "game");
        const std::string script =
            level->name == "Scenario45" ? uprightTaps(*level) : solutionScript(order[index]);
        ASSERT_TRUE(h.runScript(script, &error)) << error;
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(h.player().getProgressIndex(), index + 1);
        if (index < 5) {
            ASSERT_TRUE(h.runScript("tap-bound GoToNextScenario\n", &error)) << error;
        }
    }
}

}  // namespace
}  // namespace game::test
