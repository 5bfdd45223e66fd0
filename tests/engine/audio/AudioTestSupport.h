#pragma once
// Clips and helpers shared by the audio tests.

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace engine::test {

// A mono clip whose sample i is 0.5 * (i + 1) / frames: the output tells which frame was played.
inline ClipPtr rampClip(int frames, int rate = AudioClip::kRate48000, std::string name = "ramp") {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = 0.5f * static_cast<float>(i + 1) / static_cast<float>(frames);
    return AudioClip::fromFloat(std::move(name), rate, 1, std::move(s));
}

// The value rampClip(frames) has at a frame.
inline float rampValue(int frames, long long frame) {
    return 0.5f * static_cast<float>(frame + 1) / static_cast<float>(frames);
}

// A mono clip holding one value throughout.
inline ClipPtr constantClip(float value, int frames, std::string name = "constant", int rate = AudioClip::kRate48000) {
    return AudioClip::fromFloat(std::move(name), rate, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

// Left channel of interleaved stereo frames.
inline std::vector<float> leftChannel(std::span<const float> stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
    return out;
}

// Largest change between neighbouring samples of one channel.
inline float largestStep(std::span<const float> mono) {
    float step = 0;
    for (size_t i = 1; i < mono.size(); ++i) step = std::max(step, std::fabs(mono[i] - mono[i - 1]));
    return step;
}

// A maker's step for a clip still to be made: frames [from, to) written at 0.25 and published.
inline void makeFrames(AudioClip& clip, int64_t from, int64_t to) {
    std::span<int16_t> samples = clip.samplesToMake();
    std::fill(samples.begin() + from, samples.begin() + to, int16_t{8192});
    clip.madeUpTo(to);
}

}  // namespace engine::test
