#pragma once
// A scene stepped through the core frame steps only (no input, physics or tweens), for core tests.

#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine::test {

inline void runFrame(Scene& scene, float dt = 1.0f / 60.0f) {
    scene.time().advance(dt);
    scene.runStarts();
    scene.runUpdates();
    scene.runDelayedCalls();
    scene.runRoutines();
    scene.flushDestroyed();
}

inline void runFrames(Scene& scene, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) runFrame(scene, dt);
}

// Records its lifecycle calls into a shared journal as "name:step".
class Journal : public Component {
public:
    std::vector<std::string>* out = nullptr;
    std::string label;
    void note(const char* step) const {
        if (out) out->push_back(label + ":" + step);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

}  // namespace engine::test
