/*
 * Adds tones and noise to mono float buffers and shapes buffers in place. The tone functions add
 * to what a buffer already holds, while the filters, fades and level helpers overwrite it.
 * addFmTone drives FmToneMaker one block after another, so a tone made whole and one made in
 * pieces run through the same arithmetic. Within a block the envelopes come first, then the attack
 * ramp over them, then the oscillators, whose phases are worked out from the block's start. Noise
 * and the filters carry state between samples, so they must be called in signal order.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {

constexpr float kInvTwoPi = 0.159154943f;

// Fractional part of cycles * index, exact enough for any note length.
float phaseAt(double cyclesPerSample, size_t index) {
    // Stays in double until the whole cycles are gone: a float product would lose its fraction as
    // the index grows.
    const double phase = cyclesPerSample * static_cast<double>(index);
    return static_cast<float>(phase - std::floor(phase));
}

} // namespace

float noteFrequency(int midiNote) {
    // Twelve notes double the frequency: note 57 gives 2^(-12/12) * 440 = 220 Hz.
    return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

float decayRatio(float seconds, int sampleRate) {
    // The floor on the time constant keeps a zero decay from dividing by zero; it then dies away
    // within a few samples.
    return std::exp(-1.0f / (std::max(seconds, 1e-5f) * static_cast<float>(sampleRate)));
}

void fillExponential(std::span<float> env, float start, float ratio) {
    // Four interleaved chains, so that the multiplications do not wait on each other.
    const float ratio4 = ratio * ratio * ratio * ratio;
    // Lane k makes samples k, k + 4, k + 8 and so on. With start 1 and ratio 0.5 the lanes begin
    // 1, 0.5, 0.25, 0.125, and the next group starts at 0.0625.
    float lanes[4] = {start, start * ratio, start * ratio * ratio, start * ratio * ratio * ratio};
    size_t i = 0;
    for (; i + 4 <= env.size(); i += 4)
        for (int k = 0; k < 4; ++k) {
            env[i + static_cast<size_t>(k)] = lanes[k];
            lanes[k] *= ratio4;
        }
    // The lanes have already moved on to the next group, so the last one to three samples simply
    // continue from them.
    for (int k = 0; i < env.size(); ++i, ++k)
        env[i] = lanes[k];
}

size_t samplesFor(float seconds, int sampleRate) {
    // Rounds to the nearest sample, and a negative time gives none: 0.002 s at 44100 is 88.2, so
    // 88.
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate) + 0.5f);
}

FmToneMaker::FmToneMaker(int sampleRate, float frequency, const FmTone& tone, float gain, size_t length)
    : length_(length), attack_(std::min(length, samplesFor(tone.attack, sampleRate))) {
    // Oscillator speeds are kept in cycles per sample, the unit phaseAt and sineCycles work in.
    carrier_ = static_cast<double>(frequency) / sampleRate;
    modulator_ = carrier_ * tone.ratio;
    partial_ = carrier_ * tone.partialRatio;
    if (partial_ >= 0.5 || tone.partialLevel <= 0.0f)
        partial_ = 0; // above Nyquist it would fold back as noise
    // The partial fades fast; past ten time constants (-87 dB) it is not worth computing.
    partialEnd_ = partial_ > 0 ? std::min(length, samplesFor(10.0f * tone.partialDecay, sampleRate)) : 0;
    // blockRatio is the decay over a full block. Both skipTo and addNextBlock step the value by it
    // alone, so a skipped block leaves exactly the same bits as a made one.
    auto envelope = [&](float start, float seconds) {
        const float ratio = decayRatio(seconds, sampleRate);
        return Envelope{start, ratio, static_cast<float>(std::pow(static_cast<double>(ratio), kBlock))};
    };
    amp_ = envelope(gain, tone.decay);
    // Holds only the part of the index above its floor, which is added back per sample. Dividing
    // by 2 pi turns radians into the cycles sineCycles expects.
    index_ = envelope((tone.index - tone.indexFloor) * kInvTwoPi, tone.indexDecay);
    partialAmp_ = envelope(gain * tone.partialLevel, tone.partialDecay);
    floor_ = tone.indexFloor * kInvTwoPi;
}

void FmToneMaker::skipTo(size_t block) {
    // Each envelope moves on a block at a time, as when its blocks are made.
    for (; next_ < block; ++next_) {
        amp_.value *= amp_.blockRatio;
        index_.value *= index_.blockRatio;
        // Same test as withPartial in addNextBlock: the partial's envelope moves only for blocks
        // that would have made it.
        if (next_ * kBlock < partialEnd_) partialAmp_.value *= partialAmp_.blockRatio;
    }
}

// The envelopes are made a block at a time, so the working set stays in cache.
TIBBLE_VECTOR_CLONES void FmToneMaker::addNextBlock(float* out) {
    const size_t start = next_ * kBlock;
    if (start >= length_) return;
    const size_t count = std::min(length_ - start, kBlock);
    std::array<float, kBlock> a{};
    std::array<float, kBlock> x{};
    std::array<float, kBlock> pa{};
    auto fill = [count](Envelope& e, std::array<float, kBlock>& block) {
        fillExponential(std::span<float>(block).first(count), e.value, e.ratio);
        // Steps a full block even when count is short; that happens only in the last block, after
        // which the value is not used.
        e.value *= e.blockRatio;
    };
    fill(amp_, a);
    fill(index_, x);
    // Decided per block, so a partial ending at sample 1500 still sounds to the end of the second
    // block.
    const bool withPartial = start < partialEnd_;
    if (withPartial) fill(partialAmp_, pa);
    // The ramp counts from the start of the tone and may span blocks. With no attack the loop does
    // not run, so nothing is divided by zero.
    for (size_t j = 0; start + j < attack_ && j < count; ++j) {
        const float rise = static_cast<float>(start + j) / static_cast<float>(attack_);
        a[j] *= rise;
        pa[j] *= rise;
    }
    const float c0 = phaseAt(carrier_, start);
    const float m0 = phaseAt(modulator_, start);
    const auto c = static_cast<float>(carrier_);
    const auto m = static_cast<float>(modulator_);
    const int blockCount = static_cast<int>(count);
    for (int j = 0; j < blockCount; ++j) { // int index: converts to float in vector registers
        const auto t = static_cast<float>(j);
        const float mod = sineCycles(m0 + m * t);
        out[j] +=
            a[static_cast<size_t>(j)] * sineCycles(c0 + c * t + (x[static_cast<size_t>(j)] + floor_) * mod);
    }
    // Moves on before the early return below, so blocks without a partial count too.
    ++next_;
    if (!withPartial) return;
    const float p0 = phaseAt(partial_, start);
    const auto p = static_cast<float>(partial_);
    for (int j = 0; j < blockCount; ++j)
        out[j] += pa[static_cast<size_t>(j)] * sineCycles(p0 + p * static_cast<float>(j));
}

void addFmTone(std::span<float> out, int sampleRate, float frequency, const FmTone& tone, float gain) {
    FmToneMaker maker(sampleRate, frequency, tone, gain, out.size());
    for (size_t start = 0; start < out.size(); start += FmToneMaker::kBlock)
        maker.addNextBlock(out.data() + start);
}

void addSweptSine(std::span<float> out, int sampleRate, float from, float to, float glide, float attack,
                  float decay, float gain) {
    const double rate = sampleRate;
    const double glideRatio = decayRatio(glide, sampleRate);
    const float decayStep = decayRatio(decay, sampleRate);
    // At least one sample, so the sweep starts at zero even with no attack time.
    const size_t attackSamples = std::max<size_t>(1, samplesFor(attack, sampleRate));
    double offset = from - to; // frequency above its final value, shrinking
    double phase = 0;
    float amp = gain;
    for (size_t i = 0; i < out.size(); ++i) {
        const float rise =
            i < attackSamples ? static_cast<float>(i) / static_cast<float>(attackSamples) : 1.0f;
        out[i] += amp * rise * sineCycles(static_cast<float>(phase));
        // The phase is summed because the frequency changes per sample. Gliding from 800 to 200
        // Hz, offset starts at 600 and is about 221 after one glide time, giving 421 Hz.
        phase += (to + offset) / rate;
        phase -= std::floor(phase);
        offset *= glideRatio;
        amp *= decayStep;
    }
}

// A xorshift generator: a zero state would stay zero for good, which is why the constructor
// replaces a zero seed.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from -1 to just under 1 and never
    // rounds up to 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

OnePole::OnePole(float cutoffHz, int sampleRate)
    : coefficient_(1.0f - std::exp(-6.28318531f * cutoffHz / static_cast<float>(sampleRate))) {}

void OnePole::processInPlace(std::span<float> buffer) {
    for (float& x : buffer)
        x = process(x);
}

void OnePole::highPassInPlace(std::span<float> buffer) {
    for (float& x : buffer)
        x -= process(x);
}

// The centre is capped at a sixth of the rate, where f reaches 2 * sin(30 degrees) = 1, to keep
// the feedback stable. low_ must be updated from the old band_ before high is taken.
float BandPass::process(float x, float centreHz, int sampleRate) {
    const float f =
        2.0f * sineCycles(0.5f * std::min(centreHz, sampleRate / 6.0f) / static_cast<float>(sampleRate));
    low_ += f * band_;
    const float high = x - low_ - damping_ * band_;
    band_ += f * high;
    return band_;
}

// The outermost samples are multiplied by zero. In a buffer shorter than both fades together, the
// ramps overlap and multiply.
void fadeEdges(std::span<float> buffer, int sampleRate, float inSeconds, float outSeconds) {
    const size_t n = buffer.size();
    const size_t in = std::min(n, samplesFor(inSeconds, sampleRate));
    const size_t out = std::min(n, samplesFor(outSeconds, sampleRate));
    for (size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// An empty buffer gives 0, which normalise treats as silence.
float peak(std::span<const float> buffer) {
    // Eight running maxima, so that the comparisons do not wait on each other.
    float lanes[8] = {};
    size_t i = 0;
    for (; i + 8 <= buffer.size(); i += 8)
        for (size_t k = 0; k < 8; ++k) {
            const float a = std::fabs(buffer[i + k]);
            lanes[k] = a > lanes[k] ? a : lanes[k];
        }
    for (; i < buffer.size(); ++i)
        lanes[0] = std::max(lanes[0], std::fabs(buffer[i]));
    return *std::max_element(lanes, lanes + 8);
}

void normalise(std::span<float> buffer, float target) {
    const float p = peak(buffer);
    if (p <= 0.0f) return;
    const float scale = target / p;
    for (float& x : buffer)
        x *= scale;
}

} // namespace engine::synth
