#pragma once
// Levels played inside the game's own scene, the way a player meets them: from the title screen, the
// play button and the level list, with the game manager paying for hints. A run test plays its six
// levels one after another with their scripted solutions; an extra hint is bought with a touch.
// Each level is rendered under the game's interface ("<level>-game.png", see levelShotFolder).

#include "engine/platform/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>
#include <vector>

namespace game::test {

// A level of a run: its template name and scenario number, in play order.
struct RunLevel {
    const char* templateName;
    int scenario;
};

// An extra hint bought with `keys` in the counter: revealed (10 keys paid) or the key shop opened.
struct ExtraHintCase {
    int keys;
    bool revealed;
    int keysAfter;
};

inline std::string extraHintCaseName(const ::testing::TestParamInfo<ExtraHintCase>& param) {
    return std::to_string(param.param.keys) + "Keys";
}

class LevelsInTheGame : public ::testing::Test {
protected:
    // The game's scene as a player who has passed `passed` levels has it (no rating dialog).
    void openGame(int passed) {
        h.store().setInt("progressIndex", passed);
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // The play button, then the level list's button of the level at `orderIndex`; the level made.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        if (!button) {
            ADD_FAILURE() << "no level button for order index " << orderIndex;
            return nullptr;
        }
        const std::optional<engine::Vec2> at = engine::screenPointOfElement(button->object());
        if (!at) {
            ADD_FAILURE() << "the level button is not on the screen";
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
    // Plays the run from its first level on, each with its solution, then the next button; checks
    // that each pass advances the progress index.
    void playRun(const std::vector<RunLevel>& run, int firstOrderIndex) {
        ASSERT_NE(start(firstOrderIndex), nullptr);
        for (std::size_t i = 0; i < run.size(); ++i) {
            const RunLevel& expected = run[i];
            const int orderIndex = firstOrderIndex + static_cast<int>(i);
            SCOPED_TRACE(expected.templateName);
            const engine::SceneObject* level = GameManager::instance->currentScenario.get();
            ASSERT_NE(level, nullptr);
            ASSERT_EQ(level->name, expected.templateName);
            EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, orderIndex);
            levelScreenshot(h, expected.templateName, "game");
            play(solutionScript(expected.templateName));
            h.seconds(kCompletionSeconds + 1.0f);
            EXPECT_EQ(Player::getProgressIndex(), orderIndex + 1);
            if (i + 1 < run.size()) {
                play("tap-bound GoToNextScenario\n");
                h.frames(2);
            }
        }
    }
    // Starts the level at `orderIndex` with `c.keys` keys and touches its extra hint ("extraTip",
    // revealing "extraClue"); a revealed clue is rendered as "<level>-extra-hint.png".
    void buyExtraHint(int orderIndex, const std::string& templateName, const ExtraHintCase& c) {
        openGame(orderIndex);
        Player::setKeys(c.keys);
        engine::SceneObject* level = start(orderIndex);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, templateName);

        play("tap-name extraTip\n");
        EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
        EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
        EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
        EXPECT_EQ(Player::getKeys(), c.keysAfter);
        EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
        if (c.revealed) levelScreenshot(h, templateName, "extra-hint");
    }

    GameHarness h;
};

inline const auto kExtraHintCases =
    ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0}, ExtraHintCase{50, true, 40});

} // namespace game::test
