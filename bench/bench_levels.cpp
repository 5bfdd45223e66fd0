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

// The heaviest logic frame of each screen as a player goes through them, the title up for half a
// second first: the list, a level, back to the list, the title, the settings popup and the
// languages popup. A tap's own work counts in the frame it comes in; each step's heaviest frame is
// kept, and the counters give their medians over the iterations.
void BM_HeaviestFrameOfEachScreen(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    struct Step {
        const char* name;
        std::function<void(game::GameManager&)> tap;
    };
    const int level = kLevels[static_cast<size_t>(kLastOrderIndex)];
    game::SettingPopUp* settings = nullptr; // the open settings popup, looked for outside the timed frames
    const std::vector<Step> steps = {
        {"list_us", [](game::GameManager& m) { m.OnpLayClicked(); }},
        {"level_us", [&](game::GameManager& m) { m.LoadScenario(level, kLastOrderIndex); }},
        {"back_to_list_us", [](game::GameManager& m) { m.OnBackBtn(); }},
        {"title_us", [](game::GameManager& m) { m.OnBackBtn(); }},
        {"settings_us", [](game::GameManager& m) { m.OnSetting(); }},
        {"languages_us",
         [&](game::GameManager&) {
             if (settings) settings->OnLangs();
         }},
    };
    std::vector<std::vector<double>> heaviest(steps.size());
    for (auto _ : state) {
        Game game;
        game.harness.frames(30);
        game::GameManager* manager = gameManager(state);
        if (!manager) return;
        engine::Resources& resources = game.harness.engine().resources();
        for (size_t i = 0; i < steps.size(); ++i) {
            // A player's taps come a few tenths of a second apart, in which the work the game has
            // started on its workers ends (headless frames run faster than the clock).
            resources.finishPreparing();
            const auto& popups = manager->scene().componentsOf<game::SettingPopUp>();
            settings = popups.empty() ? nullptr : popups.front();
            double most = 0;
            for (int frame = 0; frame < 20; ++frame) {
                const Clock::time_point begun = Clock::now();
                if (frame == 0) steps[i].tap(*manager);
                game.harness.frames(1);
                most =
                    std::max(most, std::chrono::duration<double, std::micro>(Clock::now() - begun).count());
            }
            heaviest[i].push_back(most);
        }
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<double>& runs = heaviest[i];
        std::nth_element(runs.begin(), runs.begin() + static_cast<long>(runs.size() / 2), runs.end());
        state.counters[steps[i].name] = runs[runs.size() / 2];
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
