#pragma once
// Clips and helpers shared by the audio tests.

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::test {

// A mono clip whose sample i is 0.5 * (i + 1) / frames: the output tells which frame was played.
inline ClipPtr rampClip(int frames, int rate = AudioClip::kRate48000, std::string name = "ramp") {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = 0.5f * static_cast<float>(i + 1) / static_cast<float>(frames);
    return AudioClip::fromFloat(std::move(name), rate, 1, std::move(s));
}

// The value rampClip(frames) has at a frame.
inline float rampValue(int frames, long long frame) {
    return 0.5f * static_cast<float>(frame + 1) / static_cast<float>(frames);
}

// A mono clip holding one value throughout.
inline ClipPtr constantClip(float value, int frames, std::string name = "constant",
                            int rate = AudioClip::kRate48000) {
    return AudioClip::fromFloat(std::move(name), rate, 1,
                                std::vector<float>(static_cast<size_t>(frames), value));
}

// Left channel of interleaved stereo frames.
inline std::vector<float> leftChannel(std::span<const float> stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[2 * i];
    return out;
}

// Largest change between neighbouring samples of one channel.
inline float largestStep(std::span<const float> mono) {
    float step = 0;
    for (size_t i = 1; i < mono.size(); ++i)
        step = std::max(step, std::fabs(mono[i] - mono[i - 1]));
    return step;
}

// The stop flag of a producer run by a test: never set.
inline const std::atomic<bool> kNeverStop{false};

// A stream of a mono clip whose frame f is 16-bit (f + 1) * 16, looping; `onRead` runs before each
// read (a test's hook into the producer's work).
class RampSource final : public StreamSource {
public:
    explicit RampSource(int64_t frames, std::function<void()> onRead = {})
        : frames_(frames), onRead_(std::move(onRead)) {}
    void seek(int64_t frame) override { next_ = frame; }
    void read(std::span<int16_t> out) override {
        if (onRead_) onRead_();
        for (int16_t& s : out) {
            s = static_cast<int16_t>((next_ + 1) * 16);
            next_ = (next_ + 1) % frames_;
        }
    }

private:
    int64_t frames_;
    int64_t next_ = 0;
    std::function<void()> onRead_;
};

// What a mixer plays at clip frame f of a streamed ramp clip (at full volume).
inline float streamedRampValue(int64_t frame) {
    return static_cast<float>((frame + 1) * 16) / 32768.0f;
}

// A streamed mono clip of `frames` frames (at most 2047) whose sources are RampSources.
inline ClipPtr streamedRamp(int64_t frames, std::function<void()> onRead = {}) {
    return AudioClip::streamed(
        "stream", AudioClip::kRate48000, 1, frames,
        [frames, onRead](const std::atomic<bool>&) { return std::make_unique<RampSource>(frames, onRead); });
}

} // namespace engine::test
