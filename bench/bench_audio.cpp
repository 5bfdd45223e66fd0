// Sound: the cost of mixing (per second of output, 8 voices) and of synthesising the sound kit.
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundKit.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// One second of 48 kHz output in device-sized buffers, with 8 voices: the looping music and seven
// one-shots, all from the real kit.
void BM_MixOneSecond8Voices(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kBuffer = 512;
    AudioLibrary kit;
    kit::addSoundKit(kit, kRate);
    kit.waitUntilMade();
    Mixer mixer(kRate);
    (void)mixer.play(kit.find(kit::kMusic), {.volume = 0.7f, .loop = true});
    const char* effects[] = {kit::kClick, kit::kTap, kit::kChime, kit::kWin, kit::kCoin, kit::kPop, kit::kWhoosh};
    for (const char* name : effects) (void)mixer.play(kit.find(name), {.loop = true});  // looped: 8 voices all along
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer) mixer.mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.activeVoiceCount());
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecond8Voices)->Unit(benchmark::kMicrosecond);

// Everything the game synthesises at start-up.
void BM_SynthesiseSoundKit(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        AudioLibrary kit;
        kit::addSoundKit(kit, rate);
        kit.waitUntilMade();
        benchmark::DoNotOptimize(kit.size());
    }
}
BENCHMARK(BM_SynthesiseSoundKit)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kit::synthesiseEffects(48000));
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kit::synthesiseMusic(48000));
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
