/*
 * One gain, driven by the louder channel, scales both sides alike so the stereo balance holds, and
 * a stateless curve then shapes what is still too loud. The gain carries over between process()
 * calls, so buffers must arrive in playing order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kAttackSeconds = 0.001f;
constexpr float kReleaseSeconds = 0.15f;
}  // namespace

Limiter::Limiter(int sampleRate) { setSampleRate(sampleRate); }

void Limiter::setSampleRate(int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    // After kAttackSeconds of frames the distance to the wanted gain has shrunk to 1/e: 48 frames
    // at 48000 Hz.
    attack_ = 1.0f - std::exp(-1.0f / (kAttackSeconds * rate));
    release_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * rate));
}

float Limiter::softClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kThreshold) return x;
    constexpr float headroom = kCeiling - kThreshold;
    // The slope is 1 at the threshold, so the curve joins without a kink; an input of 1.0 gives
    // about 0.968.
    const float shaped = kThreshold + headroom * std::tanh((magnitude - kThreshold) / headroom);
    return std::copysign(shaped, x);
}

void Limiter::process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float wanted = peak > kThreshold ? kThreshold / peak : 1.0f;
        gain_ += (wanted - gain_) * (wanted < gain_ ? attack_ : release_);
        left = softClip(left * gain_);
        right = softClip(right * gain_);
    }
}

}  // namespace engine
