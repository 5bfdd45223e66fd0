#pragma once
// SoundManager: the scene's sound singleton. Four short sounds (click, tap, hint click, win) through
// one effects source, the background music on a second source, and the two player switches (effects
// and music) kept in step with the store. The win sound pauses the music.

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
    bool soundOn = true;
    bool musicOn = true;

    void awake() override;
    void onDestroy() override;

    void PlayClickSoud();
    void PlayTapSoud();
    void PlayHintClickSoud();
    void PlayWinSoud();
    void PauseBGM(bool pause);
    void SetSoundOn(bool on);
    [[nodiscard]] bool GetSoundOn() const { return soundOn; }
    void SetMusicOn(bool on);
    [[nodiscard]] bool GetMusicOn() const { return musicOn; }

    static void reflect(engine::Reflect<SoundManager>& r);

private:
    void playOnce(const engine::ClipRef& clip);
};

}  // namespace game
