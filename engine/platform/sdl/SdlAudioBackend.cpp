#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

SdlAudioBackend::SdlAudioBackend(int sampleRate, int bufferFrames)
    : sampleRate_(sampleRate), bufferFrames_(bufferFrames) {}

SdlAudioBackend::~SdlAudioBackend() {
    stop();
}

void SdlAudioBackend::start(Mixer& mixer) {
    stop();
    mixer_ = &mixer;
    mixer.setOutputRate(sampleRate_);
    opener_ = std::thread([this] {
        openDevice();
        SDL_TLSCleanup();  // SDL's per-thread state (its error text) of this thread, not one of SDL's
    });
}

void SdlAudioBackend::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AUDIO: no audio driver (", SDL_GetError(), "); running silent");
        return;
    }
    subsystemStarted_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames_);
    wanted.callback = [](void* self, Uint8* stream, int bytes) { fill(self, stream, bytes); };
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        log("AUDIO: no audio device (", SDL_GetError(), "); running silent");
        // Here, not at the end of the game: letting go of SDL's audio waits for its device watcher
        // (up to a tenth of a second).
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return;
    }
    log("AUDIO: device opened (", SDL_GetCurrentAudioDriver(), ", ", obtained.freq, " Hz, ",
        static_cast<int>(obtained.channels), " channels, ", obtained.samples, " frames)");
    device_ = device;  // from here on the device, not advance(), moves the mixer on
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudioBackend::stop() {
    if (opener_.joinable()) opener_.join();
    if (const SDL_AudioDeviceID device = device_.exchange(0); device != 0) {
        SDL_CloseAudioDevice(device);  // waits for a callback in progress
        log("AUDIO: device closed");
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    mixer_ = nullptr;
}

void SdlAudioBackend::advance(float seconds) {
    if (device_.load() == 0 && mixer_) silentPump_.advance(*mixer_, seconds);
}

void SdlAudioBackend::fill(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    backend->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
