/*
 * Builds audio clips and reads single samples from them. Each of the three factories has
 * validLayout check rate, channel count and whole frames, and returns null after a logged refusal.
 * Clips from fromFloat and fromInt16 hold interleaved samples in memory; streamed ones hold a
 * ClipStreams instead, so sample has nothing to read from those.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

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
    // The channel check above has to come first, or a count of 0 would be a division by zero here.
    // With 2 channels, 5 samples are refused and 6 make 3 frames.
    if (sampleCount % static_cast<size_t>(channels) != 0) {
        log("AUDIO: clip \"", name, "\" refused: ", sampleCount, " samples do not fill whole frames");
        return false;
    }
    return true;
}

} // namespace

bool AudioClip::supportedRate(int sampleRate) {
    return sampleRate == kRate44100 || sampleRate == kRate48000;
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples) {
    if (!validLayout(name, sampleRate, channels, samples.size())) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Float32;
    // A frame is one sample per channel: 96000 stereo samples are 48000 frames, one second at
    // 48000 Hz.
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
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
    clip->int16Samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::streamed(std::string name, int sampleRate, int channels,
                                                     int64_t frames, ClipStreams::SourceMaker makeSource) {
    // Checked before the cast below, where a negative count would wrap to a huge unsigned number.
    if (frames <= 0) {
        log("AUDIO: clip \"", name, "\" refused: a streamed clip needs frames (", frames, " given)");
        return nullptr;
    }
    if (!validLayout(name, sampleRate, channels, static_cast<size_t>(frames) * static_cast<size_t>(channels)))
        return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // Copied, not moved, because the name is handed on to ClipStreams below.
    clip->name_ = name;
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = SampleFormat::Int16;
    clip->frames_ = frames;
    clip->streams_ = std::make_unique<ClipStreams>(std::move(name), channels, frames, std::move(makeSource));
    return clip;
}

// The caller keeps frame within the clip and channel below channels_. In stereo, frame 3 of
// channel 1 is at index 3 * 2 + 1 = 7. A streamed clip reads as silence.
float AudioClip::sample(int64_t frame, int channel) const {
    if (streams_) return 0.0f;
    const size_t index = static_cast<size_t>(frame * channels_ + channel);
    if (format_ == SampleFormat::Float32) return floatSamples_[index];
    // Maps -32768 to -1.0 and 32767 to just under 1.0.
    return static_cast<float>(int16Samples_[index]) * (1.0f / 32768.0f);
}

} // namespace engine
