// The second run as a whole: the six levels play one after another through the game's own scene,
// from the seventh level of the play order to the twelfth pass (each level's own solution and hint
// are held to the bar of every level in tests/levels/catalogue). The run renders each level under
// the game's interface: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/shared/Player.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

// Template names in play order (order indexes 6 to 11) and their scenario numbers.
struct RunLevel {
    const char* templateName;
    int scenario;
};
constexpr RunLevel kRun[] = {{"Scenario9", 9},   {"Scenario10", 10}, {"Scenario101", 101},
                             {"Scenario30", 30}, {"Scenario12", 12}, {"Scenario64", 64}};
constexpr int kFirstOrderIndex = 6;

// The game's scene with the opening run passed, as a player who has just finished level 6 has it.
class SecondRunInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        h.store().setInt("progressIndex", kFirstOrderIndex);
        h.store().setInt("RateUsShown", 1); // no rating dialog over a passed screen
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // From the title screen, the play button and then the level list's button of a level, the way
    // the player starts it; the level made.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        if (!button) {
            ADD_FAILURE() << "no button";
            return nullptr;
        }
        const std::optional<engine::Vec2> at = engine::screenPointOfElement(button->object());
        if (!at) {
            ADD_FAILURE() << "no point";
            return nullptr;
        }
        h.tapScreen(*at);
        h.frames(2);
        return GameManager::instance->currentScenario.get();
    }
    void play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(h.runScript(script, &error)) << error;
    }

    GameHarness h;
};

TEST_F(SecondRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    ASSERT_NE(start(kFirstOrderIndex), nullptr);
    for (int i = 0; i < 6; ++i) {
        const RunLevel& expected = kRun[i];
        SCOPED_TRACE(expected.templateName);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, expected.templateName);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, kFirstOrderIndex + i);
        levelScreenshot(h, expected.templateName, "game");
        play(solutionScript(expected.templateName));
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(h.player().getProgressIndex(), kFirstOrderIndex + i + 1);
        if (i < 5) {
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

class MilkLevelExtraHint : public SecondRunInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {};

TEST_P(MilkLevelExtraHint, TheNoteOnTheWallShowsTheFirstPoursForTenKeys) {
    constexpr int kMilkOrderIndex = kFirstOrderIndex + 4;
    const ExtraHintCase c = GetParam();
    h.store().setInt("progressIndex", kMilkOrderIndex);
    h.player().setKeys(c.keys);
    engine::SceneObject* level = start(kMilkOrderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario12");

    play("tap-name extraTip\n");
    EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
    EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
    EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
    EXPECT_EQ(h.player().getKeys(), c.keysAfter);
    EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
    if (c.revealed) levelScreenshot(h, "Scenario12", "extra-hint");
}

INSTANTIATE_TEST_SUITE_P(SecondRun, MilkLevelExtraHint,
                         ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0},
                                           ExtraHintCase{50, true, 40}),
                         [](const ::testing::TestParamInfo<ExtraHintCase>& param) {
                             return std::to_string(param.param.keys) + "Keys";
                         });

} // namespace
} // namespace game::test
