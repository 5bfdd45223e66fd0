/*
 * Turns the frame's raw input into what touch components ask for. tappedThisFrame serves those
 * that react to a tap alone; readFirstTouch serves those that follow a finger, calling one hook
 * per phase. Both rest on firstTouch and pointerHitsOwnName.
 */
#include "game/levels/framework/FrameworkTouch.h"

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PointerHit.h"

namespace game {

engine::SceneObject* pointerHitObject(engine::Scene& scene) { return engine::pointerHit(scene); }

const engine::Touch* firstTouch(const engine::Scene& scene) {
    const engine::Input* input = scene.system<engine::Input>();
    if (!input || input->touchCount() == 0) return nullptr;
    return &input->touch(0);
}

std::optional<engine::Vec2> screenToWorld(const engine::Scene& scene, engine::Vec2 screenPixels) {
    const engine::Camera* camera = scene.mainCamera();
    if (!camera) return std::nullopt;
    return camera->screenToWorld(screenPixels).xy();
}

bool pointerHitsOwnName(const engine::Component& component) {
    const engine::SceneObject* hit = pointerHitObject(component.scene());
    return hit && hit->name == component.object().name;
}

bool tappedThisFrame(const engine::Component& component) {
    const engine::Touch* touch = firstTouch(component.scene());
    // The phase is tested before the hit test, so the physics query runs only in a frame where the
    // touch begins.
    return touch && touch->phase == engine::TouchPhase::Began && pointerHitsOwnName(component);
}

void TouchComponent::readFirstTouch() {
    const engine::Touch* touch = firstTouch(scene());
    if (!touch) return;
    const std::optional<engine::Vec2> finger = screenToWorld(scene(), touch->position);
    switch (touch->phase) {
        case engine::TouchPhase::Began:
            // Only the beginning is tied to the object. A component has to record here that it
            // holds the finger, because the two hooks below also run for touches that began
            // elsewhere.
            if (pointerHitsOwnName(*this)) onOwnTouchBegan(*touch, finger);
            break;
        case engine::TouchPhase::Moved: onTouchMoved(*touch, finger); break;
        case engine::TouchPhase::Ended: onTouchEnded(); break;
        // Other phases call no hook, so a hold recorded at Began stays as it is.
        default: break;
    }
}

}  // namespace game
