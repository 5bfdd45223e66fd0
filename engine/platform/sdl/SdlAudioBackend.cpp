#include "engine/platform/sdl/SdlAudioBackend.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// Whether SDL could find anything to play through: a driver named in the environment, a sound
// server's socket or a sound card's device node. Without any (a server, a container) its search finds
// nothing, and letting go of SDL's audio then waits for its device watcher, a tenth of a second that
// a short run spends at its end.
bool somewhereToPlay() {
#if defined(__linux__)
    for (const char* variable : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE"})
        if (SDL_getenv(variable)) return true;
    std::vector<std::string> places{"/run/pulse/native", "/dev/dsp"};
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR")) {
        places.push_back(std::string(runtime) + "/pulse/native");
        places.push_back(std::string(runtime) + "/pipewire-0");
    }
    for (const std::string& place : places)
        if (::access(place.c_str(), F_OK) == 0) return true;
    std::error_code error;
    for (const auto& node : std::filesystem::directory_iterator("/dev/snd", error))
        if (node.path().filename().string().starts_with("pcm")) return true;
    return false;
#else
    return true;
#endif
}

} // namespace

SdlAudioBackend::SdlAudioBackend(int sampleRate, int bufferFrames)
    : sampleRate_(sampleRate), bufferFrames_(bufferFrames) {}

SdlAudioBackend::~SdlAudioBackend() {
    stop();
}

void SdlAudioBackend::openAhead() {
    if (opener_.joinable() || device_.load() != 0) return;
    opener_ = std::thread([this] {
        openDevice();
        SDL_TLSCleanup(); // SDL's per-thread state (its error text) of this thread, not one of SDL's
    });
}

void SdlAudioBackend::start(Mixer& mixer) {
    if (mixer_) stop();
    mixer.setOutputRate(sampleRate_);
    {
        const std::lock_guard lock(playing_);
        mixer_ = &mixer;
        if (const SDL_AudioDeviceID device = device_.load(); device != 0) SDL_PauseAudioDevice(device, 0);
    }
    openAhead();
}

void SdlAudioBackend::openDevice() {
    if (!somewhereToPlay()) {
        log("AUDIO: no sound card or sound server on this machine; running silent");
        return;
    }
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
    const std::lock_guard lock(playing_);
    device_ = device; // from here on the device, not advance(), moves the mixer on
    if (mixer_) SDL_PauseAudioDevice(device, 0);
}

void SdlAudioBackend::stop() {
    if (opener_.joinable()) opener_.join();
    if (const SDL_AudioDeviceID device = device_.exchange(0); device != 0) {
        SDL_CloseAudioDevice(device); // waits for a callback in progress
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

} // namespace engine
