#include "engine/audio/SoundKit.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cmath>

namespace engine::kit {

using namespace engine::synth;

namespace {

// A mono buffer of `seconds` at `rate`.
std::vector<float> silence(float seconds, int rate) { return std::vector<float>(samplesFor(seconds, rate), 0.0f); }

// The part of a buffer that starts at `seconds`.
std::span<float> from(std::vector<float>& buffer, float seconds, int rate) {
    const size_t at = std::min(buffer.size(), samplesFor(seconds, rate));
    return std::span<float>(buffer).subspan(at);
}

// Finishes a mono effect: gentle low-pass, silent edges, level.
ClipPtr finishMono(const char* name, std::vector<float> buffer, int rate, float lowPassHz, float level) {
    OnePole(lowPassHz, rate).processInPlace(buffer);
    fadeEdges(buffer, rate, 0.0005f, 0.02f);
    normalise(buffer, level);
    return AudioClip::fromFloat(name, rate, 1, std::move(buffer));
}

ClipPtr click(int rate) {
    auto buffer = silence(0.05f, rate);
    addSweptSine(buffer, rate, 2600, 1900, 0.004f, 0.0004f, 0.006f, 1.0f);
    addSweptSine(buffer, rate, 1200, 1000, 0.01f, 0.0006f, 0.011f, 0.6f);
    Noise noise(7);
    float amp = 0.35f;
    const float step = decayRatio(0.0015f, rate);
    for (float& x : buffer) {
        x += noise.next() * amp;
        amp *= step;
    }
    return finishMono(kClick, std::move(buffer), rate, 6000, 0.45f);
}

ClipPtr tap(int rate) {
    auto buffer = silence(0.12f, rate);
    const FmTone wood{.ratio = 1.41f, .index = 2.2f, .indexFloor = 0.2f, .indexDecay = 0.012f,
                      .attack = 0.0008f, .decay = 0.03f, .partialRatio = 2.76f, .partialLevel = 0.3f,
                      .partialDecay = 0.012f};
    addFmTone(buffer, rate, 740, wood, 1.0f);
    Noise noise(11);
    OnePole body(2500, rate);
    float amp = 0.25f;
    const float step = decayRatio(0.003f, rate);
    for (float& x : buffer) {
        x += body.process(noise.next()) * amp;
        amp *= step;
    }
    return finishMono(kTap, std::move(buffer), rate, 5000, 0.5f);
}

// A bell-like FM note: inharmonic modulator, long ring.
constexpr FmTone kBell{.ratio = 3.5f, .index = 2.0f, .indexFloor = 0.15f, .indexDecay = 0.25f, .attack = 0.001f,
                       .decay = 0.45f, .partialRatio = 2.0f, .partialLevel = 0.25f, .partialDecay = 0.3f};

ClipPtr chime(int rate) {
    auto buffer = silence(1.3f, rate);
    addFmTone(buffer, rate, noteFrequency(81), kBell, 0.8f);               // A5
    addFmTone(from(buffer, 0.14f, rate), rate, noteFrequency(88), kBell, 1.0f);  // E6
    return finishMono(kChime, std::move(buffer), rate, 7000, 0.55f);
}

ClipPtr coin(int rate) {
    auto buffer = silence(0.5f, rate);
    // Soft square-ish tones: the FM index gives odd-ish harmonics that fade to a round sine.
    const FmTone tone{.ratio = 2.0f, .index = 1.4f, .indexFloor = 0.3f, .indexDecay = 0.08f, .attack = 0.001f,
                      .decay = 0.05f, .partialRatio = 3.0f, .partialLevel = 0.12f, .partialDecay = 0.04f};
    FmTone ring = tone;
    ring.decay = 0.16f;
    addFmTone(buffer, rate, noteFrequency(83), tone, 0.8f);                  // B5
    addFmTone(from(buffer, 0.075f, rate), rate, noteFrequency(88), ring, 1.0f);  // E6
    return finishMono(kCoin, std::move(buffer), rate, 6500, 0.5f);
}

ClipPtr pop(int rate) {
    auto buffer = silence(0.11f, rate);
    addSweptSine(buffer, rate, 260, 950, 0.012f, 0.0015f, 0.022f, 1.0f);
    addSweptSine(buffer, rate, 520, 1900, 0.012f, 0.0015f, 0.012f, 0.2f);
    return finishMono(kPop, std::move(buffer), rate, 5000, 0.55f);
}

ClipPtr whoosh(int rate) {
    const size_t n = samplesFor(0.5f, rate);
    std::vector<float> stereo(2 * n);
    Noise noiseLeft(23);
    Noise noiseRight(29);
    BandPass left(1.6f);
    BandPass right(1.6f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);  // 0 .. 1
        const float arch = sineCycles(0.5f * t);
        const float swell = arch * arch * (1.0f - 0.35f * t);
        const float centre = 350.0f + 2600.0f * sineCycles(0.5f * std::sqrt(t));  // opens fast, closes slowly
        const float pan = 0.2f + 0.6f * t;  // drifts from left to right
        stereo[2 * i] = left.process(noiseLeft.next(), centre, rate) * swell * (1.0f - pan);
        stereo[2 * i + 1] = right.process(noiseRight.next(), centre * 1.05f, rate) * swell * pan;
    }
    normalise(stereo, 0.45f);
    return AudioClip::fromFloat(kWhoosh, rate, 2, std::move(stereo));
}

// A bright mallet: harmonic FM with a high tine partial.
constexpr FmTone kMallet{.ratio = 1.0f, .index = 1.8f, .indexFloor = 0.3f, .indexDecay = 0.12f, .attack = 0.0015f,
                         .decay = 0.5f, .partialRatio = 4.0f, .partialLevel = 0.18f, .partialDecay = 0.08f};

// Adds a mono tone into a stereo pair of buffers, panned (0 left .. 1 right).
void addPanned(std::vector<float>& left, std::vector<float>& right, float at, int rate, int note, const FmTone& tone,
               float gain, float pan) {
    std::vector<float> mono = silence(static_cast<float>(left.size()) / static_cast<float>(rate) - at, rate);
    addFmTone(mono, rate, noteFrequency(note), tone, gain);
    const size_t offset = left.size() - mono.size();
    for (size_t i = 0; i < mono.size(); ++i) {
        left[offset + i] += mono[i] * (1.0f - pan);
        right[offset + i] += mono[i] * pan;
    }
}

ClipPtr win(int rate) {
    auto left = silence(1.35f, rate);
    auto right = silence(1.35f, rate);
    // Rising arpeggio C5 E5 G5 C6 E6, sweeping from left to right.
    const int arpeggio[] = {72, 76, 79, 84, 88};
    FmTone note = kMallet;
    note.decay = 0.3f;
    for (int k = 0; k < 5; ++k) {
        const auto step = static_cast<float>(k);
        addPanned(left, right, 0.085f * step, rate, arpeggio[k], note, 0.55f + 0.08f * step, 0.25f + 0.125f * step);
    }
    // Final C major chord, wide, ringing out; a sparkle on top.
    const int chord[] = {60, 67, 72, 76, 79, 84};
    const float chordPan[] = {0.5f, 0.35f, 0.65f, 0.4f, 0.6f, 0.5f};
    FmTone ringing = kMallet;
    ringing.decay = 0.55f;
    for (int k = 0; k < 6; ++k) addPanned(left, right, 0.45f, rate, chord[k], ringing, k == 0 ? 0.35f : 0.5f, chordPan[k]);
    addPanned(left, right, 0.58f, rate, 91, kBell, 0.12f, 0.3f);  // G6
    addPanned(left, right, 0.66f, rate, 96, kBell, 0.12f, 0.7f);  // C7

    const size_t frames = left.size();
    std::vector<float> stereo(2 * frames);
    OnePole lowLeft(8000, rate);
    OnePole lowRight(8000, rate);
    const size_t fade = samplesFor(0.25f, rate);
    for (size_t i = 0; i < frames; ++i) {
        const size_t toEnd = frames - 1 - i;
        const float g = toEnd < fade ? static_cast<float>(toEnd) / static_cast<float>(fade) : 1.0f;
        stereo[2 * i] = lowLeft.process(left[i]) * g;
        stereo[2 * i + 1] = lowRight.process(right[i]) * g;
    }
    normalise(stereo, 0.75f);
    return AudioClip::fromFloat(kWin, rate, 2, std::move(stereo));
}

}  // namespace

std::vector<ClipPtr> synthesiseEffects(int sampleRate) {
    return {click(sampleRate), tap(sampleRate), chime(sampleRate), win(sampleRate),
            coin(sampleRate),  pop(sampleRate), whoosh(sampleRate)};
}

void addSoundKit(AudioLibrary& library, int sampleRate) {
    const auto started = std::chrono::steady_clock::now();
    // The music can be played at once and is made once the library starts making (after the first
    // frame); its voice holds silent until the samples it reaches are there.
    library.add(streamedMusic(sampleRate));
    for (ClipPtr& clip : synthesiseEffects(sampleRate)) library.add(std::move(clip));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log("AUDIO: sound kit synthesised (", library.size(), " clips, ", static_cast<int>(ms + 0.5),
        " ms, the music streamed)");
}

}  // namespace engine::kit
