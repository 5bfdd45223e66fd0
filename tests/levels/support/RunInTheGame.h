#pragma once
// A run of levels played inside the game's own scene, the way a player meets them: a save that has
// passed the levels before the run, the play button, the level list's button of a level, each
// level's scripted solution and the passed screen's next button. Also the check of an extra hint
// inside a level (it pays 10 keys, or opens the key shop when they are missing). Screenshots of each
// level under the game's interface go where levelShotFolder() says.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game::test {

class RunInTheGame : public ::testing::Test {
protected:
    // The game's scene over a save with `progressIndex` levels passed and the rating dialog already
    // offered (so that none covers a passed screen).
    void loadGame(int progressIndex) {
        h.store().setInt("progressIndex", progressIndex);
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // From the title screen, the play button and then the level list's button of a level; the level
    // made, or nullptr (with a failure) when the button is not there.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        if (!button) {
            ADD_FAILURE() << "no button for order index " << orderIndex;
            return nullptr;
        }
        const std::optional<engine::Vec2> at = engine::screenPointOfElement(button->object());
        if (!at) {
            ADD_FAILURE() << "the button of order index " << orderIndex << " is not on screen";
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
    // Starts the level at `firstOrderIndex` from the level list and plays the run's levels (template
    // names in play order) one after another, each solved by its solution and followed by the
    // next button; the progress index advances with every pass.
    void playRun(int firstOrderIndex, const std::vector<std::string>& templates) {
        loadGame(firstOrderIndex);
        ASSERT_NE(start(firstOrderIndex), nullptr);
        for (size_t i = 0; i < templates.size(); ++i) {
            const std::string& expected = templates[i];
            SCOPED_TRACE(expected);
            const engine::SceneObject* level = GameManager::instance->currentScenario.get();
            ASSERT_NE(level, nullptr);
            ASSERT_EQ(level->name, expected);
            EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex,
                      firstOrderIndex + static_cast<int>(i));
            levelScreenshot(h, expected, "game");
            play(solutionScript(expected));
            h.seconds(kCompletionSeconds + 1.0f);
            EXPECT_EQ(Player(h.scene()).getProgressIndex(), firstOrderIndex + static_cast<int>(i) + 1);
            if (i + 1 < templates.size()) {
                play("tap-bound GoToNextScenario\n");
                h.frames(2);
            }
        }
    }

    GameHarness h;
};

// One try of an extra hint: the keys the player has, whether the clue shows (otherwise the key shop
// opens) and the keys left.
struct ExtraHintCase {
    int keys;
    bool revealed;
    int keysAfter;
};

inline void PrintTo(const ExtraHintCase& c, std::ostream* out) {
    *out << c.keys << " keys: " << (c.revealed ? "revealed" : "key shop") << ", " << c.keysAfter << " left";
}

inline std::string extraHintName(const ::testing::TestParamInfo<ExtraHintCase>& param) {
    return std::to_string(param.param.keys) + "Keys";
}

// The level at `orderIndex` started from the level list, its object "extraTip" touched: the clue
// "extraClue" shows for 10 keys, or the key shop opens and nothing is paid. The extra hint is not
// the level's hint.
class ExtraHintInTheGame : public RunInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {
protected:
    void checkExtraHint(int orderIndex, const std::string& templateName) {
        const ExtraHintCase c = GetParam();
        loadGame(orderIndex);
        Player(h.scene()).setKeys(c.keys);
        engine::SceneObject* level = start(orderIndex);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, templateName);

        play("tap-name extraTip\n");
        EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
        EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
        EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
        EXPECT_EQ(Player(h.scene()).getKeys(), c.keysAfter);
        EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
        if (c.revealed) levelScreenshot(h, templateName, "extra-hint");
    }
};

// The three tries every extra hint is held to: too few keys, exactly enough, plenty.
inline const auto kExtraHintCases =
    ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0}, ExtraHintCase{50, true, 40});

} // namespace game::test
