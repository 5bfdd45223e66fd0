#pragma once
// AudioClip: a named, immutable piece of PCM sound: mono or stereo, 32-bit float or 16-bit integer
// samples (interleaved), at 44100 or 48000 Hz. Clips are shared (std::shared_ptr<const AudioClip>)
// between the library that names them and the mixer voices that play them.

#include <cstdint>
#include <memory>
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
    [[nodiscard]] static std::shared_ptr<const AudioClip> fromInt16(std::string name, int sampleRate,
                                                                    int channels, std::vector<int16_t> samples);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] SampleFormat format() const { return format_; }
    // Length in frames (one frame = one sample per channel).
    [[nodiscard]] int64_t frames() const { return frames_; }
    // Length in seconds.
    [[nodiscard]] double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // Sample of one channel at a frame, as a float in [-1, 1]; frame must be in [0, frames()).
    [[nodiscard]] float sample(int64_t frame, int channel) const;
    // The raw interleaved samples of the clip's format (the other one is empty).
    [[nodiscard]] const std::vector<float>& floatSamples() const { return floatSamples_; }
    [[nodiscard]] const std::vector<int16_t>& int16Samples() const { return int16Samples_; }

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = kRate48000;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    int64_t frames_ = 0;
    std::vector<float> floatSamples_;
    std::vector<int16_t> int16Samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
