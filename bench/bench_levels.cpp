// Every level of the play order: loading each template through the game manager up to its first
// frame (prepared ahead as the game does, and cold), and one frame of each level with its animations
// running (headless, not drawn), and the same frame drawn on the software device at 1920 x 1080
// (what a screenshot costs); the heaviest frame of each screen on a walk through the game. A level
// whose template is not written yet is skipped with a message.

#include "engine/content/Resources.h"
#include "engine/services/KeyValueStore.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "game/ui/SettingPopUp.h"
#include "tests/game/support/GameHarness.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <string>
#include <time.h>
#include <vector>

namespace {

const std::vector<int>& kLevels = game::defaultPlayOrder();
const int kLastOrderIndex = static_cast<int>(kLevels.size()) - 1;

// Whether the level at `index` can be loaded; otherwise the benchmark says why.
bool levelWritten(benchmark::State& state, game::test::GameHarness& harness, int index) {
    const std::string path = game::scenarioTemplatePath(kLevels[static_cast<size_t>(index)]);
    const std::vector<std::string> written = harness.engine().resources().allTemplates();
    if (std::find(written.begin(), written.end(), path) != written.end()) return true;
    state.SkipWithError(("no template " + path + " yet").c_str());
    return false;
}

struct Game {
    game::test::GameHarness harness;
    Game() {
        harness.loadScene("scenes/main.json");
        harness.frames(2);
        harness.store().setInt("progressIndex", kLastOrderIndex); // every level may be loaded
    }
};

// The main scene's game manager, or null (and the benchmark says why).
game::GameManager* gameManager(benchmark::State& state) {
    if (game::GameManager* manager = game::GameManager::instance) return manager;
    state.SkipWithError("the main scene has no game manager");
    return nullptr;
}

// Loads the level at the benchmark's order index through the game manager up to its first frame,
// once per iteration. Prepared: its template prepared ahead on a worker, as the game prepares the
// next level at start and while the passed screen shows (the load a player meets). Cold: nothing
// read before each load (a jump to any level), so that the load reads the template's file and the
// templates it includes and prepares them on the main thread.
void loadLevelToFirstFrame(benchmark::State& state, bool prepared) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    game::GameManager* manager = gameManager(state);
    if (!manager) return;
    if (!levelWritten(state, game.harness, index)) return;
    const int scenario = kLevels[static_cast<size_t>(index)];
    engine::Resources& resources = game.harness.engine().resources();
    if (prepared) {
        resources.prepareAhead({game::scenarioTemplatePath(scenario)});
        resources.finishPreparing();
    }
    for (auto _ : state) {
        if (!prepared) {
            state.PauseTiming();
            resources.forgetAll();
            state.ResumeTiming();
        }
        manager->LoadScenario(scenario, index);
        game.harness.frames(1);
    }
    state.SetLabel("Scenario" + std::to_string(scenario));
}

void BM_LoadLevelToFirstFrame(benchmark::State& state) {
    loadLevelToFirstFrame(state, /*prepared=*/true);
}
BENCHMARK(BM_LoadLevelToFirstFrame)->DenseRange(0, kLastOrderIndex)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelToFirstFrameCold(benchmark::State& state) {
    loadLevelToFirstFrame(state, /*prepared=*/false);
}
BENCHMARK(BM_LoadLevelToFirstFrameCold)->DenseRange(0, kLastOrderIndex)->Unit(benchmark::kMicrosecond);

void BM_FrameOfLevel(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    game::GameManager* manager = gameManager(state);
    if (!manager) return;
    if (!levelWritten(state, game.harness, index)) return;
    manager->LoadScenario(kLevels[static_cast<size_t>(index)], index);
    game.harness.frames(30); // past the first frames: ambient animations and the cat are running
    for (auto _ : state)
        game.harness.frames(1);
    state.SetLabel("Scenario" + std::to_string(kLevels[static_cast<size_t>(index)]));
}
BENCHMARK(BM_FrameOfLevel)->DenseRange(0, kLastOrderIndex)->Unit(benchmark::kMicrosecond);

// The main thread's wall-clock and processor time, in microseconds.
struct Clocks {
    double wall = 0;
    double cpu = 0;
    static Clocks now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        return {std::chrono::duration<double, std::micro>(wall).count(),
                static_cast<double>(cpu.tv_sec) * 1e6 + static_cast<double>(cpu.tv_nsec) / 1e3};
    }
};

// The heaviest of `frames` frames by each clock; `tap` runs in the first of them.
Clocks heaviestFrame(game::test::GameHarness& harness, int frames, const std::function<void()>& tap = {}) {
    Clocks most;
    for (int frame = 0; frame < frames; ++frame) {
        const Clocks begun = Clocks::now();
        if (frame == 0 && tap) tap();
        harness.frames(1);
        const Clocks ended = Clocks::now();
        most.wall = std::max(most.wall, ended.wall - begun.wall);
        most.cpu = std::max(most.cpu, ended.cpu - begun.cpu);
    }
    return most;
}

// The heaviest logic frame of each screen as a player goes through them: the title's first half
// second (after its first two frames, the scene's start), in which the game builds the list and
// prepares levels ahead; then the list, a level, back to the list, the title, the settings popup
// and the languages popup. A tap's own work counts in the frame it comes in; each step's heaviest
// frame is kept, and the counters give their medians over the iterations, in wall-clock time
// (`_us`) and in the main thread's processor time (`_cpu_us`, which the machine's load disturbs
// less).
void BM_HeaviestFrameOfEachScreen(benchmark::State& state) {
    struct Step {
        const char* name;
        std::function<void(game::GameManager&)> tap;
    };
    const int level = kLevels[static_cast<size_t>(kLastOrderIndex)];
    game::SettingPopUp* settings = nullptr; // the open settings popup, looked for outside the timed frames
    const std::vector<Step> steps = {
        {"title_opening", nullptr},
        {"list", [](game::GameManager& m) { m.OnpLayClicked(); }},
        {"level", [&](game::GameManager& m) { m.LoadScenario(level, kLastOrderIndex); }},
        {"back_to_list", [](game::GameManager& m) { m.OnBackBtn(); }},
        {"title", [](game::GameManager& m) { m.OnBackBtn(); }},
        {"settings", [](game::GameManager& m) { m.OnSetting(); }},
        {"languages",
         [&](game::GameManager&) {
             if (settings) settings->OnLangs();
         }},
    };
    std::vector<std::vector<Clocks>> heaviest(steps.size());
    for (auto _ : state) {
        Game game;
        game::GameManager* manager = gameManager(state);
        if (!manager) return;
        heaviest[0].push_back(heaviestFrame(game.harness, 30));
        engine::Resources& resources = game.harness.engine().resources();
        for (size_t i = 1; i < steps.size(); ++i) {
            // A player's taps come a few tenths of a second apart, in which the work the game has
            // started on its workers ends (headless frames run faster than the clock).
            resources.finishPreparing();
            const auto& popups = manager->scene().componentsOf<game::SettingPopUp>();
            settings = popups.empty() ? nullptr : popups.front();
            heaviest[i].push_back(heaviestFrame(game.harness, 20, [&] { steps[i].tap(*manager); }));
        }
    }
    const auto median = [](std::vector<double> runs) {
        std::nth_element(runs.begin(), runs.begin() + static_cast<long>(runs.size() / 2), runs.end());
        return runs[runs.size() / 2];
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<double> wall, cpu;
        for (const Clocks& run : heaviest[i]) {
            wall.push_back(run.wall);
            cpu.push_back(run.cpu);
        }
        state.counters[std::string(steps[i].name) + "_us"] = median(wall);
        state.counters[std::string(steps[i].name) + "_cpu_us"] = median(cpu);
    }
}
BENCHMARK(BM_HeaviestFrameOfEachScreen)->Unit(benchmark::kMillisecond)->Iterations(15);

// Index -1 is the title screen. A level is shown as the game shows it, without the title's intro and
// settings button over it (as `tibble --scenario N` starts it).
void BM_DrawnFrame1080p(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Game game;
    game::GameManager* manager = gameManager(state);
    if (!manager) return;
    if (index >= 0) {
        if (!levelWritten(state, game.harness, index)) return;
        if (engine::SceneObject* intro = manager->IntroGame.get()) intro->setActive(false);
        if (engine::SceneObject* settings = manager->btnSetting.get()) settings->setActive(false);
        manager->LoadScenario(kLevels[static_cast<size_t>(index)], index);
    }
    game.harness.frames(30);
    engine::Engine& engine = game.harness.engine();
    engine.renderer().render(engine.scene()); // uploads the atlas
    for (auto _ : state)
        engine.renderer().render(engine.scene());
    state.SetLabel(index < 0 ? "title" : "Scenario" + std::to_string(kLevels[static_cast<size_t>(index)]));
}
BENCHMARK(BM_DrawnFrame1080p)->DenseRange(-1, kLastOrderIndex, 8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
