#pragma once
// One level on its own: the game's harness with a camera and the level's template created the way
// the game manager creates it, plus the questions the level tests ask (where an object is, whether
// it shows, how often the level reported its completion) and its scripted solution.

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {

inline constexpr const char* kCompletedLine = "Main -> DoCaseCompleted";
inline constexpr float kCompletionSeconds = 1.35f;  // from CaseCompleted to DoCaseCompleted

// The scripted solution tests/levels/solutions/<template>.txt.
inline std::string solutionScript(const std::string& templateName) {
    std::ifstream in(std::string(TIBBLE_LEVEL_SOLUTIONS_DIR) + "/" + templateName + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name of a parameterised level test: the level's template name.
inline std::string levelName(const ::testing::TestParamInfo<const char*>& param) { return param.param; }

// Where level screenshots go: $TIBBLE_LEVEL_SHOTS (docs/screens/levels when they are remade), else a
// temporary folder. One file per level and moment, so parallel runs of different levels never collide.
inline std::filesystem::path levelShotFolder() {
    const char* folder = std::getenv("TIBBLE_LEVEL_SHOTS");
    if (folder && *folder) return folder;
    std::filesystem::path temp = std::filesystem::temp_directory_path() / "tibble-level-shots";
    std::filesystem::create_directories(temp);
    return temp;
}

// Writes <level>-<moment>.png of the harness's current frame.
inline void levelScreenshot(engine::Harness& harness, const std::string& level, const char* moment) {
    const std::filesystem::path file = levelShotFolder() / (level + "-" + moment + ".png");
    EXPECT_TRUE(harness.screenshot(file.string())) << file;
}

class LevelUnderTest {
public:
    // Creates "Scenarios/<templateName>" under a camera, the generator seeded with `seed` just before
    // (as a QA start does), and runs its first frame.
    explicit LevelUnderTest(const std::string& templateName, uint64_t seed = 1) {
        harness.addCamera();
        engine::Random::seed(seed);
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
    // A descendant of the root by path ("bowl/sousage").
    [[nodiscard]] engine::SceneObject* find(const std::string& path) const {
        return root ? root->find(path) : nullptr;
    }
    [[nodiscard]] engine::Vec3 position(const std::string& path) const {
        const engine::SceneObject* o = find(path);
        return o ? o->transform().position() : engine::Vec3{};
    }
    // The world point of a descendant (for touches).
    [[nodiscard]] engine::Vec2 at(const std::string& path) const { return position(path).xy(); }
    [[nodiscard]] bool shown(const std::string& path) const {
        const engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Which one of the objects shows: its path, or "" when none or more than one does.
    [[nodiscard]] std::string theOneShown(const std::vector<std::string>& paths) const {
        std::string one;
        for (const std::string& path : paths) {
            if (!shown(path)) continue;
            if (!one.empty()) return "";
            one = path;
        }
        return one;
    }
    // How often the level has reported its completion so far.
    [[nodiscard]] int completions() const { return harness.log().count(kCompletedLine); }
    // Plays the level's scripted solution; true when every command could be carried out.
    bool playSolution(const std::string& templateName, std::string* problem = nullptr) {
        return harness.runScript(solutionScript(templateName), problem);
    }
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

}  // namespace game::test
