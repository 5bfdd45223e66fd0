/*
 * Both entry points feed one running frame count, but only advance() touches the carried fraction;
 * pump() takes an exact count and reuses one buffer.
 */
#include "engine/audio/FramePump.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChunkFrames = 1 << 20;  // keeps the frame count an int however long a frame was
}

void FramePump::advance(Mixer& mixer, float seconds) {
    // At 48000 Hz, 0.01667 s owes 800.16 frames: 800 are advanced now and 0.16 waits for the next
    // call.
    const double owed = carry_ + std::max(0.0, static_cast<double>(seconds)) * mixer.outputRate();
    long long frames = static_cast<long long>(std::floor(owed));
    carry_ = owed - static_cast<double>(frames);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<long long>(frames, kChunkFrames));
        mixer.advance(chunk);
        framesMixed_ += chunk;
        frames -= chunk;
    }
}

const std::vector<float>& FramePump::pump(Mixer& mixer, int frames) {
    frames = std::max(frames, 0);
    buffer_.resize(2 * static_cast<size_t>(frames));
    if (frames > 0) mixer.mix(buffer_.data(), frames);
    framesMixed_ += frames;
    return buffer_;
}

}  // namespace engine
