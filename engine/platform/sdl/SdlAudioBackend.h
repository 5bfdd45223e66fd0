#pragma once
// SdlAudioBackend: plays the mixer through SDL's default audio device (stereo float, SDL's audio
// thread pulls from Mixer::mix). When SDL has no audio driver or no device (a machine without a
// sound card), it logs "AUDIO: ..." and runs silent, advancing the mixer by frame time; start-up
// never fails because of sound.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePump.h"

#include <cstdint>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // The rate and buffer size asked for; the device may choose another rate.
    explicit SdlAudioBackend(int preferredRate = 48000, int bufferFrames = 512);
    ~SdlAudioBackend() override;

    void start(Mixer& mixer) override;
    void stop() override;
    [[nodiscard]] int sampleRate() const override { return sampleRate_; }
    [[nodiscard]] bool hasDevice() const override { return device_ != 0; }
    void advance(float seconds) override;

private:
    static void fill(void* self, uint8_t* stream, int bytes);

    int sampleRate_;
    int bufferFrames_;
    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while silent
    bool subsystemStarted_ = false;
    Mixer* mixer_ = nullptr;
    FramePump silentPump_;
};

}  // namespace engine
