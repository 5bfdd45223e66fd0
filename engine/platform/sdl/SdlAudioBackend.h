#pragma once
// SdlAudioBackend: plays the mixer through SDL's default audio device (stereo float, SDL's audio
// thread pulls from Mixer::mix). Finding and opening a device takes from tens of milliseconds to
// well over a hundred on a machine without a sound card, so it happens on a worker that start()
// sets going, or openAhead() before it: the game starts meanwhile and the mixer advances by frame
// time, silent, until the device plays. When SDL has no audio driver or no device it logs
// "AUDIO: ..." and stays silent; start-up never fails or waits because of sound.
//
// The mixer always runs at the rate asked for: SDL converts to the device's own rate, so the clips
// can be made at start-up, before the device is known.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePump.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // The rate and buffer size of the mixer's output.
    explicit SdlAudioBackend(int sampleRate = 48000, int bufferFrames = 512);
    ~SdlAudioBackend() override;

    // Sets the worker looking for and opening the device before the mixer is known (the window's
    // platform does so as soon as SDL's video is up, so that the search overlaps the game's
    // loading and is over sooner); the device holds paused until start().
    void openAhead();
    void start(Mixer& mixer) override;
    // Waits for a device still being opened, then closes it.
    void stop() override;
    [[nodiscard]] int sampleRate() const override { return sampleRate_; }
    [[nodiscard]] bool hasDevice() const override { return device_.load() != 0; }
    void advance(float seconds) override;

private:
    void openDevice(); // on the worker
    static void fill(void* self, uint8_t* stream, int bytes);

    const int sampleRate_;
    int bufferFrames_;
    std::atomic<uint32_t> device_{0}; // SDL_AudioDeviceID; 0 while silent
    bool subsystemStarted_ = false;   // written by the worker, read after it is joined
    std::mutex playing_;              // the device is unpaused once both it and the mixer are there
    Mixer* mixer_ = nullptr;
    FramePump silentPump_;
    std::thread opener_;
};

} // namespace engine
