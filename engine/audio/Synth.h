#pragma once
// Synth: small building blocks for making sounds at start-up (no samples are shipped): a fast sine,
// FM tones with decaying envelopes, noise, one-pole and state-variable filters, and buffer helpers.
// Buffers are mono float arrays at a given sample rate; time is in seconds.
//
// The loops are written so that a release build vectorises them: every oscillator is computed from
// the sample index (no running phase), and envelopes are filled by their own helper.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

// Marks a hot loop to be compiled twice on x86-64, for AVX2 and for the baseline, chosen when the
// program starts; elsewhere, and in builds that define TIBBLE_NO_MULTIVERSIONING, it changes nothing.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__) && !defined(__EMSCRIPTEN__) &&              \
    !defined(TIBBLE_NO_MULTIVERSIONING)
#define TIBBLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TIBBLE_VECTOR_CLONES
#endif

namespace engine::synth {

// Frequency of a MIDI note (A4 = 69 = 440 Hz).
[[nodiscard]] float noteFrequency(int midiNote);

// sin(2 * pi * cycles), accurate to about 1e-5, for |cycles| < 2^22. Inline and branch-free so
// that loops over it vectorise.
[[nodiscard]] inline float sineCycles(float cycles) {
    constexpr float kRound = 12582912.0f; // 1.5 * 2^23: adding and removing it rounds to an integer
    const float x = cycles - ((cycles + kRound) - kRound);        // [-0.5, 0.5]
    const float folded = 0.25f - std::fabs(0.25f - std::fabs(x)); // [0, 0.25]: sin(pi - y) = sin(y)
    const float y = std::copysign(folded, x) * 6.28318531f;
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880)))));
}

// Fills env with start * ratio^i (an exponential decay when ratio < 1).
void fillExponential(std::span<float> env, float start, float ratio);
// Per-sample ratio of an exponential decay with time constant `seconds`.
[[nodiscard]] float decayRatio(float seconds, int sampleRate);

// An FM tone: a sine carrier whose phase is modulated by a sine at `ratio` times its frequency,
// with the modulation index falling from `index` towards `indexFloor`; an optional extra sine
// partial at `partialRatio` adds a bell or tine colour.
struct FmTone {
    float ratio = 1.0f;
    float index = 1.0f;
    float indexFloor = 0.0f;
    float indexDecay = 0.2f;   // time constant of the index (s)
    float attack = 0.002f;     // linear rise (s)
    float decay = 0.5f;        // amplitude time constant (s)
    float partialRatio = 0.0f; // 0: no partial
    float partialLevel = 0.0f;
    float partialDecay = 0.05f;
};

// Adds an FM tone of `frequency` Hz at `gain` into out (out.size() samples long).
void addFmTone(std::span<float> out, int sampleRate, float frequency, const FmTone& tone, float gain);

// The samples addFmTone adds into a buffer of `length` samples, made one block at a time from any
// block on, so that a long tone can be played without holding it whole. The blocks are the same
// to the bit as addFmTone's.
class FmToneMaker {
public:
    static constexpr size_t kBlock = 1024; // phases restart from an exact value every block

    FmToneMaker(int sampleRate, float frequency, const FmTone& tone, float gain, size_t length);

    // Moves on (never back) to block `block`: samples [block * kBlock, (block + 1) * kBlock) of the
    // tone, the last block ending at `length`.
    void skipTo(size_t block);
    // Adds the next block into out, which must hold its samples (kBlock but at the end), and moves
    // on; past the end it adds nothing.
    void addNextBlock(float* out);

private:
    struct Envelope {
        float value;
        float ratio;
        float blockRatio;
    };

    size_t length_;
    size_t next_ = 0;
    size_t attack_;
    size_t partialEnd_;
    double carrier_;
    double modulator_;
    double partial_;
    float floor_;
    Envelope amp_;
    Envelope index_;
    Envelope partialAmp_;
};

// A sine whose frequency glides exponentially from `from` to `to` Hz (time constant `glide`),
// with a linear attack and an exponential decay; added into out.
void addSweptSine(std::span<float> out, int sampleRate, float from, float to, float glide, float attack,
                  float decay, float gain);

// Deterministic white noise in [-1, 1).
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    float next();

private:
    uint32_t state_;
};

// One-pole low-pass filter.
class OnePole {
public:
    OnePole(float cutoffHz, int sampleRate);
    float process(float x) { return z_ += coefficient_ * (x - z_); }
    void processInPlace(std::span<float> buffer);
    // High-pass output of the same filter: what the low-pass removes.
    void highPassInPlace(std::span<float> buffer);

private:
    float coefficient_;
    float z_ = 0.0f;
};

// State-variable band-pass filter whose centre may move every sample.
class BandPass {
public:
    explicit BandPass(float q = 2.0f) : damping_(1.0f / q) {}
    float process(float x, float centreHz, int sampleRate);

private:
    float damping_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// Multiplies the first `seconds` of the buffer by a rising ramp and the last by a falling one.
void fadeEdges(std::span<float> buffer, int sampleRate, float inSeconds, float outSeconds);
// Largest absolute sample.
[[nodiscard]] float peak(std::span<const float> buffer);
// Scales the buffer so that its peak is `target` (a silent buffer is left alone).
void normalise(std::span<float> buffer, float target);
// Number of samples in `seconds` at a rate.
[[nodiscard]] size_t samplesFor(float seconds, int sampleRate);

} // namespace engine::synth
