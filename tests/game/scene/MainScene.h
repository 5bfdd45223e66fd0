#pragma once
// The game's real scene (content/scenes/main.json) in the game test harness, with the small look-ups
// the scene tests share: objects by path, the game manager, a button's screen point, and taps on
// buttons by the operation they are bound to (through the real input and event system).

#include "engine/core/SceneObject.h"
#include "engine/runtime/EngineScriptWorld.h"
#include "engine/ui/CanvasWalk.h"
#include "game/core/GameManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game::test {

inline constexpr const char* kMainScene = "scenes/main.json";

// Loads the main scene into a fresh harness and runs its first frame.
class MainScene : public ::testing::Test {
protected:
    GameHarness h;

    // The scene's texts listen to the harness's localisation service, which the harness lets go
    // of before its scene: the objects go first.
    void TearDown() override { h.scene().destroyAll(); }

    // Call first in each test (after changing the store, if the test needs another start state).
    void load() {
        const engine::LoadResult loaded = h.loadScene(kMainScene);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        h.frames(1);
    }

    [[nodiscard]] bool shown(const std::string& path) { return visibleAt(h.scene(), path); }
    [[nodiscard]] GameManager& manager() {
        EXPECT_NE(GameManager::instance, nullptr);
        return *GameManager::instance;
    }
    // Taps the middle of an interface element, through the real input and event system.
    void tapElement(engine::SceneObject& element) {
        engine::layoutCanvases(h.scene());  // grids place their cells in the layout pass
        const std::optional<engine::Vec2> point = engine::screenPointOfElement(element);
        ASSERT_TRUE(point.has_value()) << element.path() << " is not an interface element";
        h.tapScreen(*point);
    }
    // Taps the active button bound to `operation`, as the script command tap-bound does.
    void tapBound(const std::string& operation) {
        std::string error;
        ASSERT_TRUE(h.runScript("tap-bound " + operation + "\n", &error)) << error;
    }
};

}  // namespace game::test
