#pragma once
// AudioBackend: where the mixer's output goes. One small interface with one implementation per
// platform (SdlAudioBackend on desktop, SilentAudioBackend for tests and headless runs). Starting a
// backend never fails: one without a device runs silent and advances the mixer by frame time.

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer;

class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Starts pulling output from the mixer (and sets the mixer's output rate).
    virtual void start(Mixer& mixer) = 0;
    // Stops pulling; once it returns the mixer is not touched again.
    virtual void stop() = 0;
    // Output sample rate, valid after start().
    [[nodiscard]] virtual int sampleRate() const = 0;
    // True when sound reaches a real device.
    [[nodiscard]] virtual bool hasDevice() const = 0;
    // Main thread, once per frame: a backend without a device advances the mixer by `seconds`.
    virtual void advance(float seconds) = 0;
    // Main thread: a voice was started (the silent backend keeps a record of them).
    virtual void voiceStarted(const AudioClip& /*clip*/, bool /*oneShot*/) {}
};

}  // namespace engine
