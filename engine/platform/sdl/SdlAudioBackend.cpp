#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

SdlAudioBackend::SdlAudioBackend(int preferredRate, int bufferFrames)
    : sampleRate_(preferredRate), bufferFrames_(bufferFrames) {}

SdlAudioBackend::~SdlAudioBackend() { stop(); }

void SdlAudioBackend::start(Mixer& mixer) {
    stop();
    mixer_ = &mixer;
    mixer.setOutputRate(sampleRate_);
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log("AUDIO: no audio device (", SDL_GetError(), "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return;
    }
    sampleRate_ = obtained.freq;
    mixer.setOutputRate(sampleRate_);
    log("AUDIO: device opened (", SDL_GetCurrentAudioDriver(), ", ", obtained.freq, " Hz, ",
        static_cast<int>(obtained.channels), " channels, ", obtained.samples, " frames)");
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        device_ = 0;
        log("AUDIO: device closed");
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    mixer_ = nullptr;
}

void SdlAudioBackend::advance(float seconds) {
    if (device_ == 0 && mixer_) silentPump_.advance(*mixer_, seconds);
}

void SdlAudioBackend::fill(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    backend->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
