#pragma once
// The ambient tests' fixture: the game harness with the decoration templates of
// tests/game/ambient/fixtures, watched frame by frame.

#include "engine/core/Scene.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {

class AmbientTest : public ::testing::Test {
protected:
    AmbientTest() { h.addCamera(); }

    // Builds a fixture template (nullptr, with a test failure, on error).
    engine::SceneObject* load(const std::string& file) {
        std::ifstream in(std::string(AMBIENT_FIXTURES) + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        engine::LoadResult result = h.instantiateJson(text.str());
        EXPECT_TRUE(result.ok()) << result.error;
        root = result.root;
        return root;
    }
    [[nodiscard]] engine::SceneObject& object(const std::string& path) const { return objectAt(root, path); }
    template <class T>
    [[nodiscard]] T& component(const std::string& path) const {
        return componentAt<T>(root, path);
    }
    [[nodiscard]] engine::Vec3 localPosition(const std::string& path) const {
        return object(path).transform().localPosition();
    }
    [[nodiscard]] bool shown(const std::string& path) const { return object(path).activeSelf(); }

    // Runs `count` frames and returns what `probe` reads after each one.
    template <class T>
    std::vector<T> sample(int count, const std::function<T()>& probe) {
        std::vector<T> values;
        for (int i = 0; i < count; ++i) {
            h.frames(1);
            values.push_back(probe());
        }
        return values;
    }

    // The lengths, in frames, of the runs of equal values in a series (the last run included).
    template <class T>
    static std::vector<int> runLengths(const std::vector<T>& values) {
        std::vector<int> runs;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i == 0 || !(values[i] == values[i - 1])) runs.push_back(0);
            ++runs.back();
        }
        return runs;
    }

    GameHarness h;
    engine::SceneObject* root = nullptr;
};

}  // namespace game::test
