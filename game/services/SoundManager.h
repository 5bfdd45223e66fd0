#pragma once
// SoundManager: the scene's sound singleton. Four short sounds (click, tap, hint click, win) through
// one effects source, the background music on a second source, and the two player switches (effects
// and music) kept in step with the store (through Player). The win sound pauses the music; the game
// manager resumes it. Main thread only.
//
// Authoring: `source` should not play on awake (it only plays one-shots); `sourceBGM` is authored to
// loop and to play on awake with the scene. Clips by name in the sound kit: "click", "tap", "chime"
// (hint click), "win", and "music" on sourceBGM.

#include "engine/audio/ClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Component {
public:
    static SoundManager* instance;

    // Authored fields, in declaration order.
    engine::Ref<engine::AudioSource> source;
    engine::ClipRef clickSound;
    engine::ClipRef tapSound;
    engine::ClipRef hintClickSound;
    engine::ClipRef winSound;
    engine::Ref<engine::AudioSource> sourceBGM;
    // The switches, read from the store at creation.
    bool soundOn = true;
    bool musicOn = true;

    // Registers the instance, reads both switches from the store, stops the music when it is off.
    void awake() override;
    // Stops the music again if it is off: a music source that wakes after the manager (a child, a
    // later object) has started itself by then.
    void start() override;
    void onDestroy() override;

    // One-shots on `source` while effects are on: button click, touch on a level, paying for a hint.
    void PlayClickSoud();
    void PlayTapSoud();
    void PlayHintClickSoud();
    // The win sound; pauses the music first. Nothing at all while effects are off.
    void PlayWinSoud();
    // Pauses the music (true) or resumes it from where it paused (false).
    void PauseBGM(bool pause);
    // Stores the effects switch; sounds already playing are not cut.
    void SetSoundOn(bool on);
    [[nodiscard]] bool GetSoundOn() const { return soundOn; }
    // Stores the music switch; on restarts the music from its beginning, off stops it.
    void SetMusicOn(bool on);
    [[nodiscard]] bool GetMusicOn() const { return musicOn; }

    static void reflect(engine::Reflect<SoundManager>& r);

private:
    void playOnce(const engine::ClipRef& clip);
};

}  // namespace game
