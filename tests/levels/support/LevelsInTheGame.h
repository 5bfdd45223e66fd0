#pragma once
// Levels played inside the game's own scene, the way a player reaches them: the scene over a save
// with a number of levels passed, a level started from the play button and the level list, a run of
// levels played one after another with their scripted solutions and the passed screen's next button,
// and a level's extra hint bought with keys (10 keys, or the key shop opens when they are missing).
// Screenshots of each level under the game's interface go where levelShotFolder() says.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace game::test {

// One try of an extra hint: the keys the player has, whether the clue shows (otherwise the key shop
// opens) and the keys left; the try's name in the test's name, "<keys>Keys" when none is given.
struct ExtraHintCase {
    int keys;
    bool revealed;
    int keysAfter;
    const char* name = nullptr;
};

inline void PrintTo(const ExtraHintCase& c, std::ostream* out) {
    *out << c.keys << " keys: " << (c.revealed ? "revealed" : "key shop") << ", " << c.keysAfter << " left";
}

inline std::string extraHintCaseName(const ::testing::TestParamInfo<ExtraHintCase>& param) {
    return param.param.name ? param.param.name : std::to_string(param.param.keys) + "Keys";
}

// The three tries every extra hint is held to: too few keys, exactly enough, plenty.
inline const auto kExtraHintCases =
    ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0}, ExtraHintCase{50, true, 40});

class LevelsInTheGame : public ::testing::Test {
protected:
    // The game's scene over a save with `passed` levels passed and the rating dialog already offered
    // (so that it never covers a passed screen).
    void openTheGame(int passed) {
        h.store().setInt("progressIndex", passed);
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // The shown level list's button of an order index; nullptr when there is none.
    ScenarioBtnClicked* listButton(int orderIndex) {
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        return button;
    }
    // From the title screen, the play button and then the level list's button of a level; the level
    // made, or nullptr. A player who has passed nothing yet goes from the play button straight into
    // the first level.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        if (engine::SceneObject* first = GameManager::instance->currentScenario.get()) return first;
        return pick(orderIndex);
    }
    // The shown list's button of `orderIndex` tapped; the level made, or nullptr (with a failure).
    engine::SceneObject* pick(int orderIndex) {
        ScenarioBtnClicked* button = listButton(orderIndex);
        const std::optional<engine::Vec2> at =
            button ? engine::screenPointOfElement(button->object()) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no level list button on screen for order index " << orderIndex;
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
    // The touches that solve a level made inside the game: its scripted solution, unless the level
    // starts at random (its state then depends on all that was drawn before it and is read off it).
    using SolutionOf = std::function<std::string(const engine::SceneObject& level)>;

    // The levels of a run, in play order from `firstOrderIndex`, each solved (by its scripted solution
    // unless `solutionOf` says otherwise) and followed by the next button; each pass advances the
    // progress index. Renders each level under the game's interface (`<template>-game.png`).
    void playRun(std::span<const char* const> templates, int firstOrderIndex,
                 const SolutionOf& solutionOf = {}) {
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
            play(solutionOf ? solutionOf(*level) : solutionScript(expected));
            h.seconds(kCompletionSeconds + 1.0f);
            EXPECT_EQ(Player(h.scene()).getProgressIndex(), orderIndex + 1);
            if (i + 1 < templates.size()) {
                play("tap-bound GoToNextScenario\n");
                h.frames(2);
            }
        }
    }
    // Starts the level at `orderIndex` with `c.keys` keys and touches its extra hint (the object named
    // "extraTip", revealing `clue`): paid and shown, or the key shop instead, never the level's own
    // hint. Renders `<template>-extra-hint.png` when revealed; the level, for more checks.
    engine::SceneObject* expectExtraHint(int orderIndex, const char* templateName, const ExtraHintCase& c,
                                         const char* clue = "extraClue") {
        openTheGame(orderIndex);
        Player(h.scene()).setKeys(c.keys);
        engine::SceneObject* level = start(orderIndex);
        if (!level || level->name != templateName) {
            ADD_FAILURE() << "the level list did not start " << templateName;
            return nullptr;
        }
        play("tap-name extraTip\n");
        EXPECT_EQ(level->find(clue)->activeSelf(), c.revealed);
        EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
        EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed)
            << "short of keys, the shop opens";
        EXPECT_EQ(Player(h.scene()).getKeys(), c.keysAfter);
        EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
        if (c.revealed) levelScreenshot(h, templateName, "extra-hint");
        return level;
    }

    GameHarness h;
};

// A level's extra hint tried with each case of kExtraHintCases.
class ExtraHintInTheGame : public LevelsInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {};

} // namespace game::test
