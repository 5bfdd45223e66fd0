#pragma once
// A sound manager as the game's scene authors it (an effects source, a looping music source that
// starts with the scene, the kit's clips by name), and a look at the silent audio backend.

#include "engine/audio/AudioSystem.h"
#include "engine/platform/headless/SilentAudioBackend.h"
#include "game/services/SoundManager.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game::test {

// The music source is a child, so it wakes (and starts itself) after the manager.
inline constexpr const char* kSoundManagerJson = R"({
    "name": "SoundManager",
    "components": [{"type": "SoundManager", "source": "@effects#AudioSource", "clickSound": "click",
                    "tapSound": "tap", "hintClickSound": "chime", "winSound": "win",
                    "sourceBGM": "@music#AudioSource"}],
    "children": [
        {"name": "effects", "audio": {"playOnAwake": false}},
        {"name": "music", "audio": {"clip": "music", "loop": true, "playOnAwake": true}}
    ]})";

inline engine::SilentAudioBackend& silentAudio(GameHarness& h) {
    return static_cast<engine::SilentAudioBackend&>(h.engine().audio().backend());
}

// Voices of a clip playing or paused now.
inline long voicesOf(GameHarness& h, const std::string& clip) {
    const auto voices = silentAudio(h).voices();
    return std::count_if(voices.begin(), voices.end(),
                         [&](const engine::VoiceInfo& v) { return v.clip && v.clip->name() == clip; });
}

// One-shots of a clip started since the backend's record was last cleared.
inline long oneShotsOf(GameHarness& h, const std::string& clip) {
    const auto names = silentAudio(h).oneShotsStarted();
    return std::count(names.begin(), names.end(), clip);
}

// Creates the sound manager and runs its first frame; nullptr (and a failure) when it does not load.
inline SoundManager* addSoundManager(GameHarness& h) {
    const engine::LoadResult made = h.instantiateJson(kSoundManagerJson);
    EXPECT_TRUE(made.ok()) << made.error;
    if (!made.ok()) return nullptr;
    h.frames(1);
    return made.root->getComponent<SoundManager>();
}

}  // namespace game::test
