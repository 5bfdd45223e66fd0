#pragma once
// AudioSource: a component that plays clips of the scene's AudioSystem.
//
// Its own clip (`clip`) is played with play(), loops when `loop` is set, and starts by itself when
// the source is created or enabled if `playOnAwake` is set. playOneShot() plays any clip once on a
// voice of its own, overlapping whatever the source is already playing. pause(), unPause() and
// stop() act on everything the source plays; a resumed clip continues from where it paused, a
// stopped one starts over at the next play(). Changes to `volume` and `loop` reach the own clip on
// the next frame; one-shots keep the volume they started with. A source in a scene without an
// AudioSystem is silent.

#include "engine/audio/ClipRef.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    ClipRef clip;             // the source's own clip, by name in the AudioLibrary
    bool loop = false;
    float volume = 1.0f;      // scales the own clip and the one-shots
    bool playOnAwake = true;  // play the own clip when created or enabled

    static void reflect(Reflect<AudioSource>& r);

    // Plays the own clip from its start (restarting it if it plays).
    void play();
    // Pauses the own clip and the one-shots of this source.
    void pause();
    // Resumes what pause() held, from where it was; nothing when nothing is paused.
    void unPause();
    // Stops the own clip and the one-shots.
    void stop();
    // Plays a clip once, at volume * volumeScale, overlapping everything else.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);

    // The own clip is playing (false while paused or stopped).
    [[nodiscard]] bool isPlaying() const;
    // The own clip is paused.
    [[nodiscard]] bool isPaused() const;
    // Seconds into the own clip (0 when stopped).
    [[nodiscard]] float time() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    [[nodiscard]] AudioSystem* audio() const;
    [[nodiscard]] ClipPtr findClip(const ClipRef& ref);
    [[nodiscard]] uint32_t group();

    VoiceId voice_;       // the own clip's voice
    int voiceRate_ = 0;   // sample rate of the clip on voice_
    uint32_t group_ = 0;  // this source's voices in the mixer; 0 until the first play
    float sentVolume_ = 1.0f;
    bool sentLoop_ = false;
    std::string warnedClip_;  // the missing clip last reported, so a repeated tap logs once
    mutable bool warnedNoAudio_ = false;
};

// Registers the audio components with the component registry.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
