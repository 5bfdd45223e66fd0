#pragma once
// A scene stepped in the frame order of the runtime, with a TweenManager advanced in step 7.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs an action from its update() (frame step 5), as game code does.
class Action : public Component {
public:
    std::function<void()> once;
    void update() override {
        if (!once) return;
        auto run = std::move(once);
        once = nullptr;
        run();
    }
};

class TweenScene : public ::testing::Test {
protected:
    TweenScene() { scene.setSystem<TweenManager>(&tweens); }

    void frame(float dt = kFrame) {
        scene.time().advance(dt);
        scene.runStarts();
        scene.runUpdates();
        scene.runDelayedCalls();
        scene.runRoutines();
        tweens.update(scene.time().deltaTime);
        scene.flushDestroyed();
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // Runs `action` in step 5 of the next frame.
    void inNextFrame(std::function<void()> action) {
        if (!actor) actor = &scene.createObject("actor").addComponent<Action>();
        actor->once = std::move(action);
        frame();
    }
    SceneObject& object(const std::string& name, Vec3 localPosition = {}) {
        SceneObject& o = scene.createObject(name);
        o.transform().setLocalPosition(localPosition);
        return o;
    }
    [[nodiscard]] long frameCount() const { return scene.time().frameCount; }

    LogCapture logged;    // keeps the log of each test (and off the test output)
    TweenManager tweens;  // before the scene: it outlives the scene and the components holding handles
    Scene scene;
    Action* actor = nullptr;
    std::vector<std::string> journal;
};

}  // namespace engine::test
