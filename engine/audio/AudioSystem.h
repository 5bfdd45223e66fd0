#pragma once
// AudioSystem: the engine's sound, as one scene system (scene.setSystem(&audio); components reach
// it with scene().system<AudioSystem>()). It owns the clip library, the mixer and the backend,
// and holds the switches that concern all sound: master volume and "pause game sound" (on while
// an advert screen is in front). Main thread only, except for what the backend does with the mixer.
// It must outlive the scenes that point at it: their sources stop their voices when destroyed.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"

#include <memory>

namespace engine {

class AudioSystem {
public:
    // Starts the backend at once (it never fails: without a device the game runs silent).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem(); // stops the backend before the mixer goes
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] AudioLibrary& library() { return library_; }
    [[nodiscard]] const AudioLibrary& library() const { return library_; }
    [[nodiscard]] Mixer& mixer() { return mixer_; }
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    // Output sample rate.
    [[nodiscard]] int sampleRate() const { return backend_->sampleRate(); }
    // The rate to make clips at: the output rate when a clip may have it (no resampling), else 48000.
    [[nodiscard]] int clipRate() const;

    // Starts a voice for an audio source and tells the backend.
    [[nodiscard]] VoiceId play(const ClipPtr& clip, const VoiceParams& params, bool oneShot);

    // While on, every voice holds silent where it is; off resumes them.
    void setGameSoundPaused(bool paused) { mixer_.setGameSoundPaused(paused); }
    [[nodiscard]] bool gameSoundPaused() const { return mixer_.gameSoundPaused(); }
    void setMasterVolume(float volume) { mixer_.setMasterVolume(volume); }
    [[nodiscard]] float masterVolume() const { return mixer_.masterVolume(); }

    // Once per frame: tops up the streamed clips where there are no threads, lets the backend
    // advance (or, in the browser, mix) and frees ended voices.
    void update(float deltaSeconds);

private:
    AudioLibrary library_;
    Mixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
