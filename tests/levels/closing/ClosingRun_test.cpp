// The closing run as a whole: the last six levels play one after another through the game's own
// scene, from the 43rd level of the play order, picked on the level list, to the 48th pass, with the
// interstitial at progress 43 closed by touch and the third title earned at the 45th new pass (each
// level's own solution and hint are held to the bar of every level in tests/levels/catalogue). The
// run renders each level under the game's interface into the level shots folder.

#include "engine/overlays/SystemOverlays.h"
#include "game/shared/Player.h"
#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

constexpr const char* kRun[] = {"Scenario79", "Scenario95", "Scenario96",
                                "Scenario88", "Scenario78", "Scenario5"};
constexpr int kFirstOrderIndex = 42;
constexpr int kInterstitialProgress = 43; // next at this progress shows the loaded interstitial
constexpr int kTitlesCompleteAt = 45;     // new passes: 5 + 15 + 25

class ClosingRunInTheGame : public LevelsInTheGame {};

TEST_F(ClosingRunInTheGame, TheSixLevelsPlayOneAfterAnotherToTheEndOfThePlayOrder) {
    // 42 passes: the first two titles (20 passes) and 22 of the third's 25.
    h.store().setInt("titleIndex", 2);
    h.store().setInt("titleProgressIndex", 23);
    auto overlays = engine::attachOverlays(h.engine(), h.services());
    openTheGame(kFirstOrderIndex);
    ASSERT_NE(start(kFirstOrderIndex), nullptr);
    for (int i = 0; i < 6; ++i) {
        const int orderIndex = kFirstOrderIndex + i;
        SCOPED_TRACE(kRun[i]);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, kRun[i]);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, orderIndex);
        EXPECT_TRUE(GameManager::instance->btnUseTips->activeSelf()) << "the level's interface is on";
        EXPECT_TRUE(GameManager::instance->scenarioGoal->activeSelf());
        EXPECT_TRUE(GameManager::instance->btnBack->activeSelf());
        levelScreenshot(h, kRun[i], "game");
        play(solutionScript(kRun[i]));
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player(h.scene()).getProgressIndex(), orderIndex + 1);
        EXPECT_EQ(Player(h.scene()).getTitle(), orderIndex + 1 >= kTitlesCompleteAt ? 3 : 2);
        if (i == 5) break;
        play("tap-bound GoToNextScenario\n");
        h.frames(30);
        if (orderIndex + 1 == kInterstitialProgress) {
            ASSERT_TRUE(h.services().adverts().screen().visible()) << "the interstitial over level 44";
            play("wait-seconds 5.5\ntap 7.7 4.52\nwait 10\n");
            EXPECT_FALSE(h.services().adverts().screen().visible());
        }
    }
}

} // namespace
} // namespace game::test
