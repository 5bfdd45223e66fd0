// Sound: the cost of mixing (per second of output, 8 voices), of streaming the music and of
// synthesising the sound kit.
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundKit.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace engine;

// One second of 48 kHz output in device-sized buffers, with 8 voices: the looping music and seven
// one-shots, all from the real kit.
void BM_MixOneSecond8Voices(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kBuffer = 512;
    AudioLibrary kit;
    kit::addSoundKit(kit, kRate);
    Mixer mixer(kRate);
    (void)mixer.play(kit::synthesiseMusic(kRate),
                     {.volume = 0.7f, .loop = true}); // held whole: the mix alone
    const char* effects[] = {kit::kClick, kit::kTap, kit::kChime, kit::kWin,
                             kit::kCoin,  kit::kPop, kit::kWhoosh};
    for (const char* name : effects)
        (void)mixer.play(kit.find(name), {.loop = true}); // looped: 8 voices all along
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer)
            mixer.mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.activeVoiceCount());
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecond8Voices)->Unit(benchmark::kMicrosecond);

// One second of the streamed music as the game plays it: its ring topped up before each device-sized
// buffer (as without threads, on the same thread) and mixed. Beside BM_MixOneSecond8Voices, most of
// it is the music's making, again on every loop.
void BM_StreamMusicOneSecond(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kBuffer = 512;
    const std::atomic<bool> goOn{false};
    const ClipPtr music = kit::streamedMusic(kRate);
    Mixer mixer(kRate);
    (void)mixer.play(music, {.volume = 0.7f, .loop = true});
    (void)music->streams()->topUp(goOn); // the arrangement, made once
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBuffer) {
            (void)music->streams()->topUp(goOn);
            mixer.mix(out.data(), kBuffer);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_StreamMusicOneSecond)->Unit(benchmark::kMicrosecond);

// What the game synthesises at start-up and after its first frame: the effects, the music's
// arrangement and its first ring.
void BM_SynthesiseSoundKit(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const std::atomic<bool> goOn{false};
    for (auto _ : state) {
        AudioLibrary kit;
        kit::addSoundKit(kit, rate);
        const ClipPtr music = kit.find(kit::kMusic);
        Mixer mixer(rate);
        (void)mixer.play(music, {.loop = true});
        (void)music->streams()->topUp(goOn);
        benchmark::DoNotOptimize(kit.size());
    }
}
BENCHMARK(BM_SynthesiseSoundKit)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::synthesiseEffects(48000));
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// The whole tune, 77 s (tools and tests; the game streams it).
void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::synthesiseMusic(48000));
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
