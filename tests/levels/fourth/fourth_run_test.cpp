// The fourth run as a whole: the six levels play one after another through the game's own scene,
// from the nineteenth level of the play order, picked on the level list, to the twenty-fourth pass
// (each level's own solution and hint are held to the bar of every level in tests/levels/catalogue);
// and the noughts and crosses level's extra hint, paid with keys. The run renders each level under
// the game's interface: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "engine/platform/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <array>

namespace game::test {
namespace {

constexpr std::array<const char*, 6> kRun = {"Scenario19", "Scenario15", "Scenario20",
                                             "Scenario47", "Scenario24", "Scenario33"};
constexpr int kFirstOrderIndex = 18;
constexpr int kNoughtsAndCrossesIndex = kFirstOrderIndex + 2;

// The game's scene over a save whose waiting level is `progress`, and that level started from the
// play button and its button on the level list, the way the player starts it.
class FourthRunInTheGame : public ::testing::Test {
protected:
    engine::SceneObject* startAt(int progress) {
        h.store().setInt("progressIndex", progress);
        h.store().setInt("RateUsShown", 1); // no rating dialog over a passed screen
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        EXPECT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        if (!GameManager::instance) return nullptr;
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        std::optional<engine::Vec2> at;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            const auto* button = o.getComponent<ScenarioBtnClicked>();
            if (button && o.activeInHierarchy() && button->indexScenario == progress)
                at = engine::screenPointOfElement(o);
        });
        if (!at) return nullptr;
        h.tapScreen(*at);
        h.frames(2);
        return GameManager::instance->currentScenario.get();
    }
    void play(const std::string& script) {
        std::string error;
        EXPECT_TRUE(h.runScript(script, &error)) << error;
    }

    GameHarness h;
};

TEST_F(FourthRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    ASSERT_NE(startAt(kFirstOrderIndex), nullptr);
    for (int i = 0; i < static_cast<int>(kRun.size()); ++i) {
        SCOPED_TRACE(kRun[i]);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, kRun[i]);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, kFirstOrderIndex + i);
        levelScreenshot(h, kRun[i], "game");
        play(solutionScript(kRun[i]));
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player::getProgressIndex(), kFirstOrderIndex + i + 1);
        if (i + 1 < static_cast<int>(kRun.size())) {
            play("tap-bound GoToNextScenario\n");
            h.frames(2);
        }
    }
}

struct ExtraHintCase {
    int keys;
    bool revealed; // otherwise the key shop opens
    int keysAfter;
};

class NoughtsAndCrossesExtraHint : public FourthRunInTheGame,
                                   public ::testing::WithParamInterface<ExtraHintCase> {};

TEST_P(NoughtsAndCrossesExtraHint, TheNoteOnTheWallShowsWhoPlaysWhichMarkForTenKeys) {
    const ExtraHintCase c = GetParam();
    h.store().setInt("keyCount", c.keys);
    engine::SceneObject* level = startAt(kNoughtsAndCrossesIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario20");

    play("tap-name extraTip\n");
    EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
    EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
    EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
    EXPECT_EQ(Player::getKeys(), c.keysAfter);
    EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
    EXPECT_TRUE(level->find("xo_turn_1/xo_cat_o") && !level->find("xo_turn_1/xo_cat_o")->activeSelf())
        << "the touch on the note plays no mark";
    if (c.revealed) levelScreenshot(h, "Scenario20", "extra-hint");
}

INSTANTIATE_TEST_SUITE_P(FourthRun, NoughtsAndCrossesExtraHint,
                         ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0},
                                           ExtraHintCase{50, true, 40}),
                         [](const ::testing::TestParamInfo<ExtraHintCase>& param) {
                             return std::to_string(param.param.keys) + "Keys";
                         });

} // namespace
} // namespace game::test
