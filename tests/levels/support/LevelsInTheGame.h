#pragma once
// Levels played inside the game's own scene, the way a player reaches them: the scene with a number
// of levels passed, a level started from the play button and the level list, a run of levels played
// one after another with their scripted solutions, and a level's extra hint bought with keys.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <optional>
#include <span>
#include <string>

namespace game::test {

// Keys before a level's extra hint is touched, and what follows.
struct ExtraHintCase {
    int keys;
    bool revealed; // otherwise the key shop opens
    int keysAfter;
};

inline std::string extraHintCaseName(const ::testing::TestParamInfo<ExtraHintCase>& param) {
    return std::to_string(param.param.keys) + "Keys";
}

class LevelsInTheGame : public ::testing::Test {
protected:
    // The game's scene with `passed` levels passed and the rating dialog already offered (so that it
    // never covers a passed screen).
    void openTheGame(int passed) {
        h.store().setInt("progressIndex", passed);
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // From the title screen, the play button and then the level list's button of a level; the level
    // made, or nullptr.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        const std::optional<engine::Vec2> at =
            button ? engine::screenPointOfElement(button->object()) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no level list button for order index " << orderIndex;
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
    // The levels of a run, in play order from `firstOrderIndex`, each solved by its scripted solution
    // and followed by the next button; each pass advances the progress index. Renders each level under
    // the game's interface (`<template>-game.png`).
    void playRun(std::span<const char* const> templates, int firstOrderIndex) {
        openTheGame(firstOrderIndex);
        ASSERT_NE(start(firstOrderIndex), nullptr);
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const char* expected = templates[i];
            const int orderIndex = firstOrderIndex + static_cast<int>(i);
            SCOPED_TRACE(expected);
            const engine::SceneObject* level = GameManager::instance->currentScenario.get();
            ASSERT_NE(level, nullptr);
            ASSERT_EQ(level->name, expected);
            EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, orderIndex);
            levelScreenshot(h, expected, "game");
            play(solutionScript(expected));
            h.seconds(kCompletionSeconds + 1.0f);
            EXPECT_EQ(Player(h.scene()).getProgressIndex(), orderIndex + 1);
            if (i + 1 < templates.size()) {
                play("tap-bound GoToNextScenario\n");
                h.frames(2);
            }
        }
    }
    // Starts the level at `orderIndex` with `c.keys` keys and touches its extra hint (the object named
    // "extraTip", revealing "extraClue"): paid and shown, or the key shop instead, never the level's
    // own hint. Renders `<template>-extra-hint.png` when revealed.
    void expectExtraHint(int orderIndex, const char* templateName, const ExtraHintCase& c) {
        openTheGame(orderIndex);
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

    GameHarness h;
};

// Too few keys (the key shop opens), exactly enough, and plenty.
inline const auto kExtraHintCases =
    ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0}, ExtraHintCase{50, true, 40});

} // namespace game::test
