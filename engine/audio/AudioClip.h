#pragma once
// AudioClip: a named, immutable piece of PCM sound: mono or stereo, 32-bit float or 16-bit integer
// samples (interleaved), at 44100 or 48000 Hz. Clips are shared (std::shared_ptr<const AudioClip>)
// between the library that names them and the mixer voices that play them.
//
// A long clip may be streamed instead (the music, 14.7 MB whole): it has a length but no samples of
// its own; each voice playing it reads a short ring that a producer keeps filled a little ahead of
// it (ClipStreams). A voice that reaches frames not made yet holds silent where it is until they are
// (Mixer).

#include "engine/audio/ClipStream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
public:
    // The sample rates a clip may have.
    static constexpr int kRate44100 = 44100;
    static constexpr int kRate48000 = 48000;
    [[nodiscard]] static bool supportedRate(int sampleRate);

    // A float clip; `samples` are interleaved, their count a multiple of `channels` (1 or 2).
    // Returns nullptr (and logs "AUDIO: ...") when the rate, channel count or sample count is wrong.
    [[nodiscard]] static std::shared_ptr<const AudioClip> fromFloat(std::string name, int sampleRate,
                                                                    int channels, std::vector<float> samples);
    // The same for 16-bit integer samples.
    [[nodiscard]] static std::shared_ptr<const AudioClip>
    fromInt16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A streamed clip of `frames` frames of 16-bit samples (see above), looping, made by the sources
    // `makeSource` gives. Returns nullptr (and logs) on a wrong layout.
    [[nodiscard]] static std::shared_ptr<const AudioClip> streamed(std::string name, int sampleRate,
                                                                   int channels, int64_t frames,
                                                                   ClipStreams::SourceMaker makeSource);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] SampleFormat format() const { return format_; }
    // Length in frames (one frame = one sample per channel).
    [[nodiscard]] int64_t frames() const { return frames_; }
    // Length in seconds.
    [[nodiscard]] double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // The rings a streamed clip is played from; null for a clip held whole. They change as the clip
    // is played, the clip itself does not.
    [[nodiscard]] ClipStreams* streams() const { return streams_.get(); }

    // Sample of one channel at a frame, as a float in [-1, 1]; frame must be in [0, frames()), and
    // the clip held whole (a streamed one has no samples here: 0).
    [[nodiscard]] float sample(int64_t frame, int channel) const;
    // The raw interleaved samples of the clip's format (the other one is empty; both for a streamed
    // clip).
    [[nodiscard]] std::span<const float> floatSamples() const { return floatSamples_; }
    [[nodiscard]] std::span<const int16_t> int16Samples() const { return int16Samples_; }

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = kRate48000;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    int64_t frames_ = 0;
    std::vector<float> floatSamples_;
    std::vector<int16_t> int16Samples_;
    std::unique_ptr<ClipStreams> streams_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
