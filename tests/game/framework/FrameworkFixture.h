#pragma once
// The framework tests' fixture: the game harness with a camera, a recording level class and the
// fixture templates of tests/game/framework/fixtures, driven with real touches and frames.

#include "engine/core/Scene.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// A level that records what the framework's components report to it.
class RecordingLevel : public ScenarioMain {
public:
    std::vector<int> reached;                     // TargetReached indices, in order
    std::vector<std::pair<int, int>> reachedTwo;  // TargetReachedTwo index pairs
    int shakes = 0;                               // DoShakingAction calls
    int piecesRotated = 0;                        // pieceRotated calls
    std::string activeHole;                       // the last SetActiveHole text
    std::function<void(int)> onTargetReached;     // runs inside TargetReached

    void TargetReached(int indexTag) override {
        ScenarioMain::TargetReached(indexTag);
        reached.push_back(indexTag);
        if (onTargetReached) onTargetReached(indexTag);
    }
    void TargetReachedTwo(int indexTag, int secondIndex) override {
        ScenarioMain::TargetReachedTwo(indexTag, secondIndex);
        reachedTwo.emplace_back(indexTag, secondIndex);
    }
    void DoShakingAction() override {
        ScenarioMain::DoShakingAction();
        ++shakes;
    }
    void SetActiveHole(std::string name) { activeHole = std::move(name); }
    void pieceRotated() { ++piecesRotated; }

    static void reflect(engine::Reflect<RecordingLevel>& r) {
        r.base<ScenarioMain>();
        r.operation("SetActiveHole", &RecordingLevel::SetActiveHole)
            .operation("pieceRotated", &RecordingLevel::pieceRotated);
    }
};

inline std::string readFixture(const std::string& file) {
    std::ifstream in(std::string(FRAMEWORK_FIXTURES) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() {
        static const bool registered = [] {
            engine::ComponentRegistry::global().add<RecordingLevel>("Test.RecordingLevel");
            return true;
        }();
        (void)registered;
        h.addCamera();
    }

    // Builds a fixture template and returns its level (nullptr, with a test failure, on error).
    RecordingLevel* load(const std::string& file) {
        engine::LoadResult result = h.instantiateJson(readFixture(file));
        EXPECT_TRUE(result.ok()) << result.error;
        if (!result.ok()) return nullptr;
        root = result.root;
        return root->getComponent<RecordingLevel>();
    }
    [[nodiscard]] engine::SceneObject& object(const std::string& path) const { return objectAt(root, path); }
    template <class T>
    [[nodiscard]] T& component(const std::string& path) const {
        return componentAt<T>(root, path);
    }
    [[nodiscard]] engine::Vec3 position(const std::string& path) const { return object(path).transform().position(); }
    [[nodiscard]] bool shown(const std::string& path) const { return object(path).activeSelf(); }

    // A touch that goes down at `from`, moves through `points` (one frame each) and lifts.
    void stroke(engine::Vec2 from, const std::vector<engine::Vec2>& points, bool lift = true) {
        h.down(from);
        for (engine::Vec2 p : points) h.move(p);
        if (lift) h.up();
    }

    GameHarness h;
    engine::SceneObject* root = nullptr;
};

}  // namespace game::test
