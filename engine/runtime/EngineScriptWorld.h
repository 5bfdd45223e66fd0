#pragma once
// The ScriptWorld of a running Engine: scripts touch through the engine's real input, and find the
// objects and buttons they name in its scene the way a tester sees them.

#include "engine/runtime/Script.h"

namespace engine {

class Engine;
class SceneObject;

class EngineScriptWorld final : public ScriptWorld {
public:
    explicit EngineScriptWorld(Engine& engine) : engine_(engine) {}

    [[nodiscard]] std::optional<Vec2> worldToScreen(Vec2 world) const override;
    [[nodiscard]] std::optional<Vec2> screenPointOfObject(const std::string& name) const override;
    [[nodiscard]] std::optional<Vec2> worldPointOfObject(const std::string& name) const override;
    [[nodiscard]] std::optional<Vec2> screenPointOfBinding(const std::string& operation) const override;
    void pointerDown(Vec2 screen) override;
    void pointerMove(Vec2 screen) override;
    void pointerUp(Vec2 screen) override;
    void backKey() override;
    bool screenshot(const std::string& file) override;
    void seedRandom(uint64_t seed) override;

private:
    [[nodiscard]] SceneObject* findActive(const std::string& name) const;
    Engine& engine_;
    Vec2 last_;
};

// The screen point (pixels, origin bottom left) at the centre of an interface element, or nullopt
// when the object is not on a canvas.
[[nodiscard]] std::optional<Vec2> screenPointOfElement(SceneObject& element);

}  // namespace engine
