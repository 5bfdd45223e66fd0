// Physics step and point query (the pointer's hit test) in a level-sized scene: 500 objects, 100 of
// them with colliders (boxes, circles and polygons; one in five a trigger), 20 of the colliders
// moving every frame; and the same at 1,000 and 10,000 colliders, to show how both scale.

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

    explicit Level(int objects = 500, int colliders = 100, int movers = 20) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f), size(0.3f, 1.8f), angle(0, 360);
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
            moving[i]->transform().setLocalPosition({8 * std::sin(t), 4 * std::cos(t * 0.7f), 0});
        }
    }
};

int objectsFor(int colliders) {
    return std::max(500, colliders + 11);
}

void BM_PhysicsStep(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, colliders / 5);
    level.physics.step();
    for (auto _ : state) {
        level.moveSome();
        level.physics.step();
    }
    state.counters["colliders"] = static_cast<double>(level.physics.colliderCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    Level level(objectsFor(colliders), colliders, colliders / 5);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f);
    int hits = 0;
    for (auto _ : state) {
        Collider2D* hit = level.physics.overlapPoint({x(random), y(random)});
        hits += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapPoint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
