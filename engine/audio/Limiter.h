#pragma once
// Limiter: the last stage of the mix. A peak limiter (fast attack, slow release) keeps a loud pile-up
// of sounds under the threshold without pumping quiet passages, and a soft clipper above the
// threshold catches what the attack lets through, so the output stays below kCeiling.
// Signals below the threshold pass unchanged.

namespace engine {

class Limiter {
public:
    static constexpr float kThreshold = 0.9f;  // linear; about -0.9 dBFS
    static constexpr float kCeiling = 0.98f;   // the output never exceeds it

    explicit Limiter(int sampleRate = 48000);
    // Recomputes the time constants for another output rate.
    void setSampleRate(int sampleRate);
    // Limits interleaved stereo frames in place.
    void process(float* stereo, int frames);
    // Current gain reduction factor (1 = none), for diagnostics and tests.
    [[nodiscard]] float gain() const { return gain_; }

    // The soft clipper alone: identity up to the threshold, then a smooth curve towards kCeiling.
    [[nodiscard]] static float softClip(float x);

private:
    float gain_ = 1.0f;
    float attack_ = 0.0f;   // per-frame smoothing coefficients
    float release_ = 0.0f;
};

}  // namespace engine
