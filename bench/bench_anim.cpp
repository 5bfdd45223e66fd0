// Skeletal animation: advancing and posing 20 cats per frame (the most a level ever shows, with
// room to spare), with the calm loop on track 0 and one-off idles coming and going on track 1; and
// drawing those 20 posed cats into a draw list (tessellating every vector shape).

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/render/DrawList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kCats = 20;
constexpr float kFrame = 1.0f / 60;

std::shared_ptr<const SkeletonData> catData() {
    static std::shared_ptr<const SkeletonData> data =
        loadSkeletonFile(std::string(TIBBLE_CONTENT_DIR) + "/art/cat.json", "art/cat.json").data;
    return data;
}

struct Cat {
    Skeleton skeleton;
    AnimationState state;
    explicit Cat(const std::shared_ptr<const SkeletonData>& data) : skeleton(data), state(data) {}
};

// Twenty cats out of step with each other; whenever one finishes something, it starts a one-off idle.
std::vector<std::unique_ptr<Cat>> makeCats() {
    std::vector<std::unique_ptr<Cat>> cats;
    const char* idles[] = {"idle1", "idle2", "idle3", "idle4", "idle5", "idle6"};
    for (int i = 0; i < kCats; ++i) {
        auto cat = std::make_unique<Cat>(catData());
        cat->state.setAnimation(0, i % 2 ? "idle0" : "l_idle0", true);
        AnimationState* state = &cat->state;
        state->addListener(AnimationEvent::Complete, [state, idles, n = i](TrackEntry& e) mutable {
            if (e.trackIndex() == 0) state->setAnimation(1, idles[n++ % 6], false);
        });
        cat->state.update(0.37f * static_cast<float>(i));
        cats.push_back(std::move(cat));
    }
    return cats;
}

void BM_UpdateAndPose20Cats(benchmark::State& bench) {
    auto cats = makeCats();
    for (auto _ : bench) {
        for (auto& cat : cats) {
            cat->state.update(kFrame);
            cat->state.apply(cat->skeleton);
            cat->skeleton.updateWorldTransforms();
        }
        benchmark::DoNotOptimize(cats.front()->skeleton.worldTransform(0));
    }
    bench.SetItemsProcessed(bench.iterations() * kCats);
}
BENCHMARK(BM_UpdateAndPose20Cats);

void BM_Draw20Cats(benchmark::State& bench) {
    auto cats = makeCats();
    for (auto& cat : cats) {
        cat->state.apply(cat->skeleton);
        cat->skeleton.updateWorldTransforms();
    }
    DrawList list;
    SkeletonPaint paint;
    // A phone-sized view: about 120 pixels per world unit, cats at the default 0.01 world scale.
    paint.toPixels = Affine2{{1.2f, 0}, {0, -1.2f}, {600, 900}};
    for (auto _ : bench) {
        list.clear();
        for (auto& cat : cats) drawSkeleton(list, cat->skeleton, paint);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    bench.counters["triangles"] = static_cast<double>(list.triangleCount());
    bench.SetItemsProcessed(bench.iterations() * kCats);
}
BENCHMARK(BM_Draw20Cats);

}  // namespace

BENCHMARK_MAIN();
