// Tweens: the cost of one update per active tween, at the game's 300 and at 10,000 and 100,000
// (float tweens through a getter and setter bound to an owner component, endless yoyo so that they
// stay active), beside the floor of the same work (a plain array of from/to/time records eased and
// written back, BM_PlainArrayBaseline); the same for moves of scene objects; and steady play, where tweens
// and sequences start and finish every frame, with the allocations it makes per update.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/AllocationCounter.h"  // this program's one counting operator new
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Levels : Component {
    std::vector<float> values;
};

void perTween(benchmark::State& state, long tweens) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(tweens),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Keeps the manager's "TWEEN: ready ..." lines out of the benchmark's table.
const int kQuietLog = Log::addSink([](std::string_view) {});

void BM_UpdateFloatTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene;
    TweenManager tweens;
    tweens.init(count, 20);
    Levels& owner = scene.createObject("owner").addComponent<Levels>();
    owner.values.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* value = &owner.values[static_cast<size_t>(i)];
        tweens
            .tweenFloat(
                &owner, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                0.5f + 0.001f * static_cast<float>(i % 100))
            .setLoops(-1, LoopType::Yoyo);
    }
    tweens.update(kFrame); // set-up frame
    for (auto _ : state) {
        tweens.update(kFrame);
        benchmark::DoNotOptimize(owner.values.data());
    }
    perTween(state, count);
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(300)->Arg(10000)->Arg(100000);

// The least a tween update can do: advance a time, ease (quadratic out, the tweens' default),
// write the value, and turn a yoyo round at either end. The budget of the tweens is a few times this.
void BM_PlainArrayBaseline(benchmark::State& state) {
    struct Record {
        float from, to, duration, elapsed;
        float* target;
    };
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<Record> records(count);
    for (size_t i = 0; i < count; ++i)
        records[i] = {0.0f, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100), 0.0f, &values[i]};
    for (auto _ : state) {
        for (Record& r : records) {
            r.elapsed += kFrame;
            if (r.elapsed >= r.duration) {
                r.elapsed -= r.duration;
                std::swap(r.from, r.to);
            }
            const float t = r.elapsed / r.duration;
            const float eased = t * (2 - t);
            *r.target = r.from + (r.to - r.from) * eased;
        }
        benchmark::DoNotOptimize(values.data());
    }
    perTween(state, static_cast<long>(count));
}
BENCHMARK(BM_PlainArrayBaseline)->Arg(300)->Arg(10000)->Arg(100000);

void BM_UpdateMoveTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene;
    TweenManager tweens;
    tweens.init(count, 20);
    for (int i = 0; i < count; ++i) {
        SceneObject& o = scene.createObject("o");
        tweens.localMoveY(&o, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 100)).setLoops(-1, LoopType::Yoyo);
    }
    tweens.update(kFrame);
    for (auto _ : state)
        tweens.update(kFrame);
    perTween(state, count);
}
BENCHMARK(BM_UpdateMoveTweens)->Arg(300)->Arg(10000);

// About 300 tweens alive, each frame some start and some end: press/release scales, drop
// sequences with callbacks, fades.
void BM_SteadyPlay(benchmark::State& state) {
    Scene scene;
    TweenManager tweens;
    tweens.init(300, 20);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 60; ++i)
        objects.push_back(&scene.createObject("o"));
    Levels& owner = scene.createObject("owner").addComponent<Levels>();
    owner.values.assign(60, 0.0f);
    long frame = 0, callbacks = 0;
    auto play = [&] {
        SceneObject* o = objects[static_cast<size_t>(frame % 60)];
        tweens.blendScale(o, (frame & 1) ? 0.1f : -0.1f, 0.5f);
        tweens.localMoveX(o, static_cast<float>(frame % 7), 1.0f);
        float* value = &owner.values[static_cast<size_t>(frame % 60)];
        tweens.tweenFloat(
            &owner, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0f);
        if (frame % 5 == 0)
            tweens.sequence()
                .append(tweens.localMoveY(o, -1.0f, 0.5f))
                .appendCallback(&owner, [&callbacks] { ++callbacks; })
                .setId("mydroptween");
        tweens.update(kFrame);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) play();  // warm-up
    AllocationCounter counter;
    for (auto _ : state) play();
    state.counters["allocs_per_update"] =
        benchmark::Counter(static_cast<double>(counter.count()), benchmark::Counter::kAvgIterations);
    state.counters["tweens_alive"] = static_cast<double>(tweens.tweensInUse());
    perTween(state, static_cast<long>(tweens.tweensInUse()));
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SteadyPlay);

} // namespace

BENCHMARK_MAIN();
