#pragma once
// The game's popups as a player meets them: a sound manager in the scene, the real templates
// created the way the game creates them, and taps on their elements' on-screen centres.

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/services/SoundScene.h"
#include "tests/game/support/Lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

class PopupScene {
public:
    // With startNow false, the sound manager is made by startSound(), after the test set the store up.
    explicit PopupScene(engine::ServicesConfig config = memoryServices(), bool startNow = true)
        : h(std::move(config)) {
        if (startNow) startSound();
    }
    // The scene's objects go first: termed texts let go of the localisation service, which the
    // harness destroys before its scene.
    ~PopupScene() {
        for (const auto& root : h.scene().roots())
            root->destroy();
        h.scene().flushDestroyed();
    }
    PopupScene(const PopupScene&) = delete;
    PopupScene& operator=(const PopupScene&) = delete;

    void startSound() {
        sound = addSoundManager(h);
        EXPECT_NE(sound, nullptr);
    }

    // Creates a popup template over everything and runs its first frame.
    engine::SceneObject* open(const std::string& resourcePath) {
        engine::SceneObject* popup = h.instantiate(resourcePath);
        EXPECT_NE(popup, nullptr) << resourcePath;
        h.frames(1);
        return popup;
    }
    engine::SceneObject* openSettings() { return open("Prefabs/SettingPopup"); }

    // Taps the centre of an interface element, found by its path in the scene.
    void tap(const std::string& path) {
        engine::SceneObject* element = h.find(path);
        ASSERT_NE(element, nullptr) << path;
        engine::RectTransform* rect = element->getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        const engine::Vec3 centre = rect->worldCenter();  // overlay canvases live in screen pixels
        h.tapScreen({centre.x, centre.y});
    }
    [[nodiscard]] bool shown(const std::string& path) const { return visibleAt(h.scene(), path); }
    // Click one-shots since the audio record was last cleared.
    [[nodiscard]] long clicks() { return oneShotsOf(h, "click"); }

    GameHarness h;
    SoundManager* sound = nullptr;
};

}  // namespace game::test
