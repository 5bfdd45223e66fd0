#pragma once
// A level of the opening run on its own: the game's harness with a camera and the level's template
// instantiated the way the game manager creates it, plus the few questions the level tests ask
// (where an object is, how often the level reported its completion, the scripted solution).

#include "engine/core/SceneObject.h"
#include "tests/game/support/GameHarness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace game::test {

inline constexpr const char* kCompletedLine = "Main -> DoCaseCompleted";

// The scripted solution of a level, from tests/levels/solutions/<Scenario>.txt.
inline std::string solutionScript(const std::string& scenario) {
    std::ifstream in(std::string(TIBBLE_LEVEL_SOLUTIONS_DIR) + "/" + scenario + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OpeningLevel {
public:
    // Loads "Scenarios/<scenario>" under a camera and runs its first frame.
    explicit OpeningLevel(const std::string& scenario) {
        harness.addCamera();
        engine::LoadResult loaded =
            harness.engine().resources().instantiateChecked("Scenarios/" + scenario, harness.scene());
        root = loaded.root;
        error = loaded.error;
        harness.frames(1);
    }

    // The level component on the root.
    template <class Level>
    [[nodiscard]] Level* level() const {
        return root ? root->getComponent<Level>() : nullptr;
    }
    // A descendant of the level root by path ("bowl/sousage").
    [[nodiscard]] engine::SceneObject* find(const std::string& path) const {
        return root ? root->find(path) : nullptr;
    }
    // The world point of a descendant (for touches).
    [[nodiscard]] engine::Vec2 at(const std::string& path) const {
        engine::SceneObject* o = find(path);
        return o ? o->transform().position().xy() : engine::Vec2{};
    }
    [[nodiscard]] bool shown(const std::string& path) const {
        engine::SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    // How often the level has reported its completion so far.
    [[nodiscard]] int completions() const { return harness.log().count(kCompletedLine); }
    // Plays the level's scripted solution; true when every command could be carried out.
    bool playSolution(const std::string& scenario, std::string* problem = nullptr) {
        return harness.runScript(solutionScript(scenario), problem);
    }

    GameHarness harness;
    engine::SceneObject* root = nullptr;
    std::string error;
};

}  // namespace game::test
