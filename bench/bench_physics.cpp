// Physics step and point query (the pointer's hit test) in a level-sized scene: 500 objects, 100 of
// them with colliders (boxes, circles and polygons; one in five a trigger), 20 of the colliders
// moving every frame; and the same at 1,000 and 10,000 colliders, to show how both scale.
//
// Two layouts: "one screen" crowds every collider onto the level's screen, so at 10,000 each point
// lies under about fifty shapes and the overlapping pairs themselves grow with the square of the
// colliders; "spread" keeps the density of a level (the field grows with the colliders), where the
// cost per collider should stay flat. The spread step also runs with a single moving collider, as
// in a level where the player drags one object over still ones.

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// "o12": built by appending, which GCC 12 does not misread as an overlapping copy.
std::string numbered(const char* prefix, int i) {
    return std::string(prefix).append(std::to_string(i));
}

struct Level {
    Scene scene;
    PhysicsWorld physics{scene};
    std::vector<SceneObject*> moving;
    long frame = 0;

    float spread = 1;  // the field's side against one screen

    explicit Level(int objects = 500, int colliders = 100, int movers = 20, float fieldScale = 1)
        : spread(fieldScale) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(-9.6f * spread, 9.6f * spread),
            y(-5.4f * spread, 5.4f * spread), size(0.3f, 1.8f), angle(0, 360);
        // Ten groups of objects under a level root, as a level template builds them.
        SceneObject& root = scene.createObject("Scenario");
        std::vector<SceneObject*> groups;
        for (int g = 0; g < 10; ++g)
            groups.push_back(&root.createChild(numbered("group", g)));
        for (int i = 0; i < objects - 11; ++i) {
            SceneObject& o = groups[static_cast<size_t>(i) % groups.size()]->createChild(numbered("o", i));
            o.transform().setLocalPosition({x(random), y(random), 0});
            o.transform().setLocalEulerAngles({0, 0, angle(random)});
            if (i >= colliders) continue;
            Collider2D* c = nullptr;
            if (i % 3 == 0) {
                auto& circle = o.addComponent<CircleCollider2D>();
                circle.radius = size(random) * 0.5f;
                c = &circle;
            } else if (i % 3 == 1) {
                auto& box = o.addComponent<BoxCollider2D>();
                box.size = {size(random), size(random)};
                c = &box;
            } else {
                auto& polygon = o.addComponent<PolygonCollider2D>();
                float s = size(random);
                polygon.points = {{0, 0}, {s, 0}, {s, s * 0.5f}, {s * 0.5f, s * 0.5f}, {s * 0.5f, s}, {0, s}};
                c = &polygon;
            }
            c->isTrigger = i % 5 == 0;
            if (static_cast<int>(moving.size()) < movers) moving.push_back(&o);
        }
    }

    void moveSome() {
        ++frame;
        for (size_t i = 0; i < moving.size(); ++i) {
            float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
            moving[i]->transform().setLocalPosition(
                {8 * spread * std::sin(t), 4 * spread * std::cos(t * 0.7f), 0});
        }
    }
};

int objectsFor(int colliders) {
    return std::max(500, colliders + 11);
}

// The field's side for the density of 100 colliders on one screen.
float spreadFor(int colliders) {
    return std::sqrt(static_cast<float>(colliders) / 100.0f);
}

void stepLevel(benchmark::State& state, Level& level) {
    level.physics.step();
    for (auto _ : state) {
        level.moveSome();
        level.physics.step();
    }
    state.counters["colliders"] = static_cast<double>(level.physics.colliderCount());
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(level.physics.colliderCount()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, colliders / 5);
    stepLevel(state, level);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Arguments: colliders, moving colliders.
void BM_PhysicsStepSpread(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, static_cast<int>(state.range(1)), spreadFor(colliders));
    stepLevel(state, level);
}
BENCHMARK(BM_PhysicsStepSpread)
    ->Args({100, 20})
    ->Args({1000, 200})
    ->Args({10000, 2000})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// A point query per iteration at random points of the field, between frames that move a fifth of
// the colliders (one move every ten queries, as a frame that runs several hit tests).
void queryLevel(benchmark::State& state, Level& level) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-9.6f * level.spread, 9.6f * level.spread),
        y(-5.4f * level.spread, 5.4f * level.spread);
    int hits = 0;
    long queries = 0;
    for (auto _ : state) {
        if (++queries % 10 == 0) level.moveSome();
        Collider2D* hit = level.physics.overlapPoint({x(random), y(random)});
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}

void BM_OverlapPoint(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, colliders / 5);
    queryLevel(state, level);
}
BENCHMARK(BM_OverlapPoint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointSpread(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, colliders / 5, spreadFor(colliders));
    queryLevel(state, level);
}
BENCHMARK(BM_OverlapPointSpread)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
