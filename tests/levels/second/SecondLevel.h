#pragma once
// One level of the second run on its own: the game's harness with a camera and the level's template
// created the way the game manager creates it, and the questions the level tests ask of it.

#include "engine/core/SceneObject.h"
#include "tests/game/support/GameHarness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace game::test {

inline constexpr const char* kCompletedLine = "Main -> DoCaseCompleted";
inline constexpr float kCompletionSeconds = 1.35f; // from CaseCompleted to DoCaseCompleted

// The scripted solution tests/levels/solutions/<template>.txt.
inline std::string solutionScript(const std::string& templateName) {
    std::ifstream in(std::string(TIBBLE_LEVEL_SOLUTIONS_DIR) + "/" + templateName + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecondLevel {
public:
    // Creates "Scenarios/<templateName>" under a camera and runs its first frame.
    explicit SecondLevel(const std::string& templateName) {
        harness.addCamera();
        engine::LoadResult loaded =
            harness.engine().resources().instantiateChecked("Scenarios/" + templateName, harness.scene());
        root = loaded.root;
        error = loaded.error;
        harness.frames(1);
    }

    // The level class on the root (nullptr when the template did not load).
    template <class Level>
    [[nodiscard]] Level* level() const {
        return root ? root->getComponent<Level>() : nullptr;
    }
    // A descendant of the root by path ("box8/label").
    [[nodiscard]] engine::SceneObject* find(const std::string& path) const {
        return root ? root->find(path) : nullptr;
    }
    [[nodiscard]] engine::Vec3 position(const std::string& path) const {
        const engine::SceneObject* o = find(path);
        return o ? o->transform().position() : engine::Vec3{};
    }
    [[nodiscard]] bool shown(const std::string& path) const {
        const engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // How often the level has reported its completion so far.
    [[nodiscard]] int completions() const { return harness.log().count(kCompletedLine); }
    // Plays a touch script; the failing command's message lands in the test output.
    void play(const std::string& script) {
        std::string problem;
        EXPECT_TRUE(harness.runScript(script, &problem)) << problem;
    }
    // Waits long enough for a CaseCompleted of now to be reported.
    void waitForReport() { harness.seconds(kCompletionSeconds + 0.2f); }

    GameHarness harness;
    engine::SceneObject* root = nullptr;
    std::string error;
};

} // namespace game::test
