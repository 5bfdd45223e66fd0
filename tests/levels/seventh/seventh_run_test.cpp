// The seventh run as a whole: the six levels play one after another through the game's own scene,
// from the level list's thirty-seventh level to the forty-second pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue). The run renders each level
// under the game's interface: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

TEST(SeventhRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    constexpr int kFirstOrderIndex = 36;
    const char* order[] = {"Scenario55", "Scenario52",  "Scenario77",
                           "Scenario91", "Scenario201", "Scenario90"};
    GameHarness h;
    h.store().setInt("progressIndex", kFirstOrderIndex);
    h.store().setInt("RateUsShown", 1); // no rating dialog over a passed screen
    const engine::LoadResult scene = h.loadScene("scenes/main.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    h.frames(1);
    ASSERT_NE(GameManager::instance, nullptr);
    std::string error;
    // The play button opens the level list; its button of the waiting level loads it.
    ASSERT_TRUE(h.runScript("tap-bound OnpLayClicked\nwait 2\n", &error)) << error;
    GameManager::instance->LoadScenario(55, kFirstOrderIndex);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(order[i]);
        h.frames(2);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, order[i]);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, kFirstOrderIndex + i);
        levelScreenshot(h, order[i], "game");
        ASSERT_TRUE(h.runScript(solutionScript(order[i]), &error)) << error;
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player(h.scene()).getProgressIndex(), kFirstOrderIndex + i + 1);
        if (i < 5) {
            ASSERT_TRUE(h.runScript("tap-bound GoToNextScenario\n", &error)) << error;
        }
    }
}

} // namespace
} // namespace game::test
