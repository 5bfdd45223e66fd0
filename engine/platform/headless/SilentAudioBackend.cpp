/*
 * Stands in for a sound device by keeping a borrowed pointer to the mixer between start() and
 * stop(). Time moves the mixer through advance(), a direct request through pump(), and questions
 * about voices are answered from a fresh snapshot. Without a mixer these do nothing or give empty
 * results.
 */
#include "engine/platform/headless/SilentAudioBackend.h"

#include "engine/core/Log.h"

namespace engine {

const std::vector<float> SilentAudioBackend::kNothing;

SilentAudioBackend::SilentAudioBackend(int sampleRate, bool followFrameTime)
    : sampleRate_(sampleRate), followFrameTime_(followFrameTime) {}

void SilentAudioBackend::start(Mixer& mixer) {
    // Not owned: the mixer has to stay alive until stop() clears this pointer.
    mixer_ = &mixer;
    mixer.setOutputRate(sampleRate_);
    log("AUDIO: silent output (", sampleRate_, " Hz)");
}

// The list of started voices is left alone, so it can still be read after the stop.
void SilentAudioBackend::stop() { mixer_ = nullptr; }

void SilentAudioBackend::advance(float seconds) {
    if (mixer_ && followFrameTime_) pump_.advance(*mixer_, seconds);
}

// The name is stored as a string of its own, so the record does not depend on the clip staying
// loaded.
void SilentAudioBackend::voiceStarted(const AudioClip& clip, bool oneShot) { started_.push_back({clip.name(), oneShot}); }

const std::vector<float>& SilentAudioBackend::pump(int frames) {
    // pump() returns a reference, so the case without a mixer needs an empty vector that outlives
    // the call.
    return mixer_ ? pump_.pump(*mixer_, frames) : kNothing;
}

std::vector<VoiceInfo> SilentAudioBackend::voices() const {
    std::vector<VoiceInfo> out;
    if (mixer_) mixer_->snapshot(out);
    return out;
}

bool SilentAudioBackend::anyVoice(std::string_view clipName, VoiceState state) const {
    for (const VoiceInfo& v : voices())
        if (v.state == state && v.clip->name() == clipName) return true;
    return false;
}

bool SilentAudioBackend::isPlaying(std::string_view clipName) const { return anyVoice(clipName, VoiceState::Playing); }

bool SilentAudioBackend::isPaused(std::string_view clipName) const { return anyVoice(clipName, VoiceState::Paused); }

std::vector<std::string> SilentAudioBackend::oneShotsStarted() const {
    std::vector<std::string> out;
    for (const Started& s : started_)
        if (s.oneShot) out.push_back(s.clip);
    return out;
}

}  // namespace engine
