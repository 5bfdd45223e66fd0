/*
 * Checks that a click on a button plays the audio source on the same object, independently of the
 * sound manager's effects switch, and that the component stays silent when it has neither button
 * nor source.
 */
#include "game/ui/ClickSound.h"

#include "tests/game/services/SoundScene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(ClickSound, PlaysItsSourceOnEveryClickWhateverTheSoundSwitch) {
    for (bool effectsOn : {true, false}) {
        GameHarness h;
        SoundManager* sound = addSoundManager(h);
        ASSERT_NE(sound, nullptr);
        // The switch silences the manager's own effects, so the "off" round shows that this sound
        // does not pass through it.
        sound->SetSoundOn(effectsOn);
        const engine::LoadResult made = h.instantiateJson(R"({
            "name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
            "children": [{"name": "btn", "rect": {"sizeDelta": [400, 200]}, "image": {}, "button": {},
                          "audio": {"clip": "pop", "playOnAwake": false},
                          "components": [{"type": "ClickSound"}]}]})");
        ASSERT_TRUE(made.ok()) << made.error;
        h.frames(1);
        silentAudio(h).clearStarted();
        h.tapScreen({960, 540});
        h.tapScreen({960, 540});
        h.tapScreen({100, 100});  // beside the button: no click
        long pops = 0;
        // Only "pop" is counted, so another sound starting meanwhile could not change the result.
        // Two taps on the button and one beside it give 2.
        for (const auto& started : silentAudio(h).started())
            pops += started.clip == "pop" ? 1 : 0;
        EXPECT_EQ(pops, 2) << "effects " << (effectsOn ? "on" : "off");
    }
}

TEST(ClickSound, OnAnObjectWithoutButtonOrSourceItStaysQuiet) {
    GameHarness h;
    ASSERT_TRUE(h.instantiateJson(R"({"name": "lonely", "components": [{"type": "ClickSound"}]})").ok());
    // Frames are run so that the component starts up with both parts missing.
    h.frames(2);
    EXPECT_TRUE(silentAudio(h).started().empty());
}

}  // namespace
}  // namespace game::test
