// The first twelve levels: loading each template through the game manager up to its first frame,
// and one frame of each level with its animations running (headless, not drawn).

#include "engine/services/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "tests/game/support/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

const int kLevels[] = {1, 139, 54, 45, 7, 35, 9, 10, 101, 30, 12, 64};

struct Game {
    game::test::GameHarness harness;
    Game() {
        harness.loadScene("scenes/main.json");
        harness.frames(2);
        harness.store().setInt("progressIndex", 12);  // every one of the twelve may be loaded
    }
};

void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    game::GameManager* manager = game::GameManager::instance;
    if (!manager) {
        state.SkipWithError("the main scene has no game manager");
        return;
    }
    for (auto _ : state) {
        manager->LoadScenario(kLevels[index], index);
        game.harness.frames(1);
    }
    state.SetLabel("Scenario" + std::to_string(kLevels[index]));
}
BENCHMARK(BM_LoadLevelToFirstFrame)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

void BM_FrameOfLevel(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    game::GameManager* manager = game::GameManager::instance;
    if (!manager) {
        state.SkipWithError("the main scene has no game manager");
        return;
    }
    manager->LoadScenario(kLevels[index], index);
    game.harness.frames(30);  // past the first frames: ambient animations and the cat are running
    for (auto _ : state) game.harness.frames(1);
    state.SetLabel("Scenario" + std::to_string(kLevels[index]));
}
BENCHMARK(BM_FrameOfLevel)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
