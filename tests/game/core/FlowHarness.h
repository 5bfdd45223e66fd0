#pragma once
// FlowHarness: the game harness over a content folder of the flow tests' own, so that the game
// manager loads test levels under the real resource paths. The folder is the built content (linked,
// not copied) plus:
//   - scenes/flow.json: the screens the game flow needs, wired as the game's scene is (fixtures/);
//   - Prefabs/DailyBonus.json: a five-day popup (fixtures/);
//   - Scenarios/ScenarioN.json for every scenario number of the catalogue: a TestTapLevel that a tap
//     on its object "solve" (world (3, 0)) solves, with a check mark, a hint (with an object named
//     "tip_off" inside) and an extra hint (world (-6, -3)).
// It is removed when the harness goes.

#include "engine/core/Scene.h"
#include "engine/runtime/Services.h"
#include "engine/testing/Harness.h"
#include "game/Game.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/shared/Player.h"
#include "tests/game/support/GameHarness.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
class GameManager;
}

namespace game::test {

// A level that records the hooks the base calls and is solved by a touch on "solve".
class TestTapLevel : public ScenarioMain {
public:
    // "hook argument@frame" entries, oldest first (OnUpdateEnd is counted, not listed).
    std::vector<std::string> calls;
    int updateEnds = 0;

    void AfterStart() override { record("AfterStart"); }
    void OnTargetHit(const std::string& name) override;
    void OnTargetMoved() override { record("OnTargetMoved"); }
    void OnTouchPhaseEnd() override {
        record(std::string("OnTouchPhaseEnd drag=") + (isDragOn ? "on" : "off"));
    }
    void OnUpdateEnd() override { ++updateEnds; }
    void DestroyScenario() override;

    // The calls without their frame numbers.
    [[nodiscard]] std::vector<std::string> hooks() const;

    static void reflect(engine::Reflect<TestTapLevel>& r) { r.base<ScenarioMain>(); }

private:
    void record(const std::string& what);
};

// A level that brings its own first-frame and per-frame steps (so the base's do not run).
class TestOwnStepsLevel : public TestTapLevel {
public:
    void start() override {}
    void update() override {}

    static void reflect(engine::Reflect<TestOwnStepsLevel>& r) { r.base<TestTapLevel>(); }
};

struct FlowOptions {
    bool checkMarks = true;  // the test levels show a check mark when solved (1.35 s to the passed screen)
    engine::ServicesConfig services = memoryServices();
};

// The content folder; a base of FlowHarness so that it exists before the engine reads it.
class FlowContent {
public:
    explicit FlowContent(bool checkMarks);
    ~FlowContent();
    FlowContent(const FlowContent&) = delete;
    FlowContent& operator=(const FlowContent&) = delete;
    [[nodiscard]] const std::string& contentDir() const { return dir_; }

private:
    std::string dir_;
};

class FlowHarness : private FlowContent, public engine::Harness {
public:
    explicit FlowHarness(FlowOptions options = {});
    ~FlowHarness();

    [[nodiscard]] engine::Services& services() { return services_; }
    [[nodiscard]] engine::KeyValueStore& store() { return services_.store(); }
    [[nodiscard]] engine::AnalyticsRecorder& analytics() { return *services_.analyticsRecorder(); }
    // The save as the game reads it.
    [[nodiscard]] Player player() { return Player(&services_.store()); }

    // Loads scenes/flow.json (fails the test on an error) and runs its first frame.
    void loadFlowScene();
    [[nodiscard]] GameManager& manager();
    // The object at a scene path; fails the test when there is none.
    [[nodiscard]] engine::SceneObject& at(const std::string& path);
    [[nodiscard]] bool shown(const std::string& path);
    // Taps an interface element of an overlay canvas (its world position is in screen pixels).
    void tapElement(engine::SceneObject& element);
    void tapElement(const std::string& path) { tapElement(at(path)); }
    // Opens the level list from the title screen when it is not shown and taps a button of it.
    void playFromList(int orderIndex);
    // The live level, or nullptr.
    [[nodiscard]] TestTapLevel* level();
    // Taps the level's "solve" and waits until the passed screen is up.
    void solveLevel();
    // Plays the current level to its passed screen and presses next.
    void passAndNext();
    // The level list's button at an order index (built the first time the list was shown).
    [[nodiscard]] engine::SceneObject& listButton(int orderIndex);
    // One-shot voices of a clip that are playing now.
    [[nodiscard]] int playing(const std::string& clip);
    // Runs frames (sleeping a little between them) until done() or about 5 s of wall time.
    bool runUntil(const std::function<bool()>& done);

private:
    engine::Services services_;
    std::unique_ptr<AttachedGame> game_;  // goes first: the game leaves while the services stand
};

}  // namespace game::test
