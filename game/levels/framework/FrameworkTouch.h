#pragma once
// Touch helpers shared by the framework's components. Every touch component reads only the first
// touch and recognises its own object by name through the pointer hit test (so a touch on another
// object of the same name counts too).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
class Scene;
class SceneObject;
struct Touch;
}  // namespace engine

namespace game {

// The pointer hit test shared by the level base, every touch component and the game's own touch
// targets: the object under the pointer's screen position, through the main camera and the physics
// point query; nullptr if none.
[[nodiscard]] engine::SceneObject* pointerHitObject(engine::Scene& scene);
// The first touch of this frame, or nullptr when there is none (or no input system).
[[nodiscard]] const engine::Touch* firstTouch(const engine::Scene& scene);
// The world point under a screen point through the main camera; empty without a camera.
[[nodiscard]] std::optional<engine::Vec2> screenToWorld(const engine::Scene& scene, engine::Vec2 screenPixels);
// True when the pointer hit test finds an object named like the component's own object.
[[nodiscard]] bool pointerHitsOwnName(const engine::Component& component);
// True when the first touch began this frame on an object named like the component's own object.
[[nodiscard]] bool tappedThisFrame(const engine::Component& component);

// TouchComponent: the base of the components a finger works on (drag, turn, slide, trace). Its
// readFirstTouch(), called by the component's update(), reads the frame's first touch once and
// calls the hook of its phase; `finger` is the touch's world point (empty without a camera).
class TouchComponent : public engine::Component {
protected:
    void readFirstTouch();
    // The first touch began on an object named like this component's own.
    virtual void onOwnTouchBegan(const engine::Touch& /*touch*/, std::optional<engine::Vec2> /*finger*/) {}
    // The first touch moved (whatever it began on: the component knows whether it holds it).
    virtual void onTouchMoved(const engine::Touch& /*touch*/, std::optional<engine::Vec2> /*finger*/) {}
    // The first touch ended.
    virtual void onTouchEnded() {}
};

}  // namespace game
