#pragma once
// The advert manager beside a game manager (which takes the reward), the system overlays that draw
// the SDK's advert screen and take its touches, and a full-screen game button under them that
// counts the taps it gets.

#include "engine/overlays/SystemOverlays.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

class AdvertSceneTest : public ::testing::Test {
protected:
    explicit AdvertSceneTest(engine::ServicesConfig config = memoryServices()) : h(std::move(config)) {}

    void SetUp() override {
        const engine::LoadResult made = h.loadSceneJson(R"({"objects": [
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "AdManager", "components": [{"type": "AdManager"}]},
            {"name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
             "children": [{"name": "gameButton", "image": {}, "button": {},
                           "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]})");
        ASSERT_TRUE(made.ok()) << made.error;
        adverts = h.find("AdManager")->getComponent<AdManager>();
        h.find("Canvas/gameButton")->getComponent<engine::Button>()->addClickListener([this] { ++gameTaps; });
        overlays = engine::attachOverlays(h.engine(), h.services());
    }

    // Long enough for the SDK to initialise and both first adverts to load.
    void untilLoaded() { h.seconds(1.5f); }
    [[nodiscard]] const engine::AdvertScreen& screen() { return h.services().adverts().screen(); }
    [[nodiscard]] engine::AdvertOverlay::Layout layout() {
        return engine::AdvertOverlay::layout({1920, 1080});
    }
    void tapClose() { h.tapScreen(layout().closeButton.center()); }

    GameHarness h;
    std::shared_ptr<engine::SystemOverlays> overlays;  // after the harness: gone before the engine
    AdManager* adverts = nullptr;
    int gameTaps = 0;
};

}  // namespace game::test
