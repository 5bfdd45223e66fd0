// Whole-engine costs: creating and destroying a large template, and one headless frame of a busy
// scene (components on every object, colliders moving and touching).

#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// A little work per frame, so that the update pass is measured with real calls in it.
struct Spinner : Component {
    float speed = 30;
    void update() override { transform().rotate({0, 0, speed * scene().time().deltaTime}); }
    static void reflect(Reflect<Spinner>& r) { r.field("speed", &Spinner::speed); }
};

void registerSpinner() {
    static bool done = (ComponentRegistry::global().add<Spinner>("Bench.Spinner"), true);
    (void)done;
}

// A template of `objects` objects in rows of 20 under one root; every tenth has a box collider.
nlohmann::json makeTemplate(int objects, bool colliders) {
    nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
    for (int row = 0; row * 20 < objects; ++row) {
        nlohmann::json rowObject = {{"name", "row" + std::to_string(row)}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < 20 && row * 20 + i < objects; ++i) {
            int n = row * 20 + i;
            nlohmann::json o = {{"name", "o" + std::to_string(n)},
                                {"transform", {{"position", {-9 + i * 0.9, -5 + row * 0.4}}}},
                                {"components", {{{"type", "Bench.Spinner"}, {"speed", 10 + n % 50}}}}};
            if (colliders && n % 5 == 0) o["box"] = {{"size", {0.8, 0.8}}, {"isTrigger", n % 10 == 0}};
            rowObject["children"].push_back(o);
        }
        root["children"].push_back(rowObject);
    }
    return root;
}

void BM_CreateAndDestroyTemplate200(benchmark::State& state) {
    registerSpinner();
    Harness h({TIBBLE_CONTENT_DIR});
    nlohmann::json entry = makeTemplate(200, true);
    for (auto _ : state) {
        LoadResult r = h.engine().loader().instantiate(entry, "bench", h.scene());
        r.root->destroy();
        h.scene().flushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_CreateAndDestroyTemplate200)->Unit(benchmark::kMicrosecond);

void BM_Frame500ObjectsWith100Colliders(benchmark::State& state) {
    registerSpinner();
    Harness h({TIBBLE_CONTENT_DIR});
    h.addCamera();
    h.engine().loader().instantiate(makeTemplate(500, true), "bench", h.scene());
    h.frames(2);
    for (auto _ : state) h.engine().frame(1.0f / 60.0f);
    state.counters["colliders"] = static_cast<double>(h.engine().physics().colliderCount());
}
BENCHMARK(BM_Frame500ObjectsWith100Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
