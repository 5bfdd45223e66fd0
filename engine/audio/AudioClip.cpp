#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Checks the layout of a clip about to be made; logs why it is refused.
bool validLayout(const std::string& name, int sampleRate, int channels, size_t sampleCount) {
    if (!AudioClip::supportedRate(sampleRate)) {
        log("AUDIO: clip \"", name, "\" refused: sample rate ", sampleRate, " Hz (44100 or 48000 expected)");
        return false;
    }
    if (channels != 1 && channels != 2) {
        log("AUDIO: clip \"", name, "\" refused: ", channels, " channels (1 or 2 expected)");
        return false;
    }
    if (sampleCount % static_cast<size_t>(channels) != 0) {
        log("AUDIO: clip \"", name, "\" refused: ", sampleCount, " samples do not fill whole frames");
        return false;
    }
    return true;
}

}  // namespace

bool AudioClip::supportedRate(int sampleRate) { return sampleRate == kRate44100 || sampleRate == kRate48000; }

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples) {
    if (!validLayout(name, sampleRate, channels, samples.size())) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Float32;
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->ready_ = clip->frames_;
    clip->floatSamples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<int16_t> samples) {
    if (!validLayout(name, sampleRate, channels, samples.size())) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Int16;
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    clip->ready_ = clip->frames_;
    clip->int16Samples_ = std::move(samples);
    clip->int16View_ = clip->int16Samples_;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::toBeMade(std::string name, int sampleRate, int channels,
                                               int64_t frames) {
    if (frames < 0 ||
        !validLayout(name, sampleRate, channels, static_cast<size_t>(frames) * static_cast<size_t>(channels)))
        return nullptr;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Int16;
    clip->frames_ = frames;
    // Left uninitialised on purpose: the pages are only taken once the maker writes them, and no
    // frame is read before it is made.
    clip->samplesToMake_.reset(new int16_t[count]);
    clip->int16View_ = {clip->samplesToMake_.get(), count};
    return clip;
}

std::span<int16_t> AudioClip::samplesToMake() {
    return {samplesToMake_.get(), samplesToMake_ ? int16View_.size() : 0};
}

void AudioClip::madeUpTo(int64_t frames) {
    ready_.store(std::clamp(frames, readyFrames(), frames_), std::memory_order_release);
}

float AudioClip::sample(int64_t frame, int channel) const {
    const size_t index = static_cast<size_t>(frame * channels_ + channel);
    if (format_ == SampleFormat::Float32) return floatSamples_[index];
    return static_cast<float>(int16View_[index]) * (1.0f / 32768.0f);
}

}  // namespace engine
