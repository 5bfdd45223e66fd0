#pragma once
// AudioClip: a named, immutable piece of PCM sound: mono or stereo, 32-bit float or 16-bit integer
// samples (interleaved), at 44100 or 48000 Hz. Clips are shared (std::shared_ptr<const AudioClip>)
// between the library that names them and the mixer voices that play them.
//
// A long clip may be handed out before its samples exist (toBeMade: the music, synthesised on a
// worker): its length is known at once, one maker writes its samples in order from the first frame
// and publishes how far it got, and only the frames made so far may be read. A mixer voice that
// reaches the others holds silent where it is until they are made (where it is heard: Mixer).

#include <atomic>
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
    [[nodiscard]] static std::shared_ptr<const AudioClip> fromInt16(std::string name, int sampleRate,
                                                                    int channels, std::vector<int16_t> samples);
    // A clip of `frames` frames of 16-bit samples still to be made (see above). Its memory is taken
    // from the system as the samples are written. Returns nullptr (and logs) on a wrong layout.
    [[nodiscard]] static std::shared_ptr<AudioClip> toBeMade(std::string name, int sampleRate, int channels,
                                                             int64_t frames);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] SampleFormat format() const { return format_; }
    // Length in frames (one frame = one sample per channel).
    [[nodiscard]] int64_t frames() const { return frames_; }
    // Length in seconds.
    [[nodiscard]] double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // The frames that may be read: all of them, or for a clip still being made those made so far.
    [[nodiscard]] int64_t readyFrames() const { return ready_.load(std::memory_order_acquire); }
    [[nodiscard]] bool complete() const { return readyFrames() == frames_; }

    // Sample of one channel at a frame, as a float in [-1, 1]; frame must be in [0, readyFrames()).
    [[nodiscard]] float sample(int64_t frame, int channel) const;
    // The raw interleaved samples of the clip's format (the other one is empty).
    [[nodiscard]] std::span<const float> floatSamples() const { return floatSamples_; }
    [[nodiscard]] std::span<const int16_t> int16Samples() const { return int16View_; }

    // The maker's side of a clip to be made: the samples to write (interleaved, the whole clip), and
    // the number of frames from the first that are written (it only grows, up to frames()).
    [[nodiscard]] std::span<int16_t> samplesToMake();
    void madeUpTo(int64_t frames);

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = kRate48000;
    int channels_ = 1;
    SampleFormat format_ = SampleFormat::Float32;
    int64_t frames_ = 0;
    std::atomic<int64_t> ready_{0};
    std::vector<float> floatSamples_;
    std::vector<int16_t> int16Samples_;         // a clip made at once
    std::unique_ptr<int16_t[]> samplesToMake_;  // a clip to be made
    std::span<const int16_t> int16View_;        // whichever of the two holds the samples
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
