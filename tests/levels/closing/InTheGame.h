#pragma once
// The game's own scene for the closing run's tests: a save with a given progress index, and a level
// started the way the player starts it, from the title screen's play button and the level list.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>

namespace game::test {

class InTheGame : public ::testing::Test {
protected:
    // The scene made over a save whose progress index is `progressIndex` (no rating dialog due).
    void open(int progressIndex) {
        h.store().setInt("progressIndex", progressIndex);
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // The level list's button of an order index, shown; nullptr when there is none.
    ScenarioBtnClicked* listButton(int orderIndex) {
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        return button;
    }
    // Play, then the list's button of `orderIndex`; the level made, or nullptr.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        return pick(orderIndex);
    }
    // The shown list's button of `orderIndex` tapped; the level made, or nullptr.
    engine::SceneObject* pick(int orderIndex) {
        ScenarioBtnClicked* button = listButton(orderIndex);
        const std::optional<engine::Vec2> at =
            button ? engine::screenPointOfElement(button->object()) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no button of order index " << orderIndex << " on the list";
            return nullptr;
        }
        h.tapScreen(*at);
        h.frames(2);
        return GameManager::instance->currentScenario.get();
    }
    void play(const std::string& script) {
        std::string problem;
        EXPECT_TRUE(h.runScript(script, &problem)) << problem;
    }

    GameHarness h;
};

} // namespace game::test
