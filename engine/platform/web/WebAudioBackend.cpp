#include "engine/platform/web/WebAudioBackend.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

extern "C" {
int tibble_audio_open();
int tibble_audio_frames_wanted(double leadSeconds);
void tibble_audio_queue(const float* interleaved, int frames);
void tibble_audio_close();
}

namespace engine {

namespace {
// Enough to cover a late animation frame; short enough that a sound follows its touch closely.
constexpr double kLeadSeconds = 0.12;
} // namespace

void WebAudioBackend::start(Mixer& mixer) {
    mixer_ = &mixer;
    const int rate = tibble_audio_open();
    running_ = rate > 0;
    if (running_) sampleRate_ = rate;
    mixer.setOutputRate(sampleRate_);
    if (running_)
        log("AUDIO: Web Audio (", sampleRate_, " Hz), starting on the first touch");
    else
        log("AUDIO: this browser has no Web Audio; the game runs silent");
}

void WebAudioBackend::stop() {
    tibble_audio_close();
    mixer_ = nullptr;
}

void WebAudioBackend::advance(float seconds) {
    if (!mixer_) return;
    // -1: the context is not playing (before the first touch, page hidden).
    const int wanted = running_ ? tibble_audio_frames_wanted(kLeadSeconds) : -1;
    if (wanted < 0) {
        pump_.advance(*mixer_, seconds);
        return;
    }
    if (wanted == 0) return;
    const std::vector<float>& samples = pump_.pump(*mixer_, wanted);
    tibble_audio_queue(samples.data(), wanted);
}

} // namespace engine
