/*
 * Turns an object by following the finger's direction around it: a touch on it records a starting
 * direction, and each move applies only the change since the previous one. Every frame handles the
 * touch first and tests the angle second, so a turn is judged in the frame that made it. Once the
 * window is hit, stopAllAction blocks both steps.
 */
#include "game/levels/framework/RotateObjectDelta.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"

#include <algorithm>
#include <cmath>

namespace game {

// The arccosine covers only 0 to 180 degrees, so the cross product picks the half. From (0, 0) to
// (0, -2) it gives 90 with crossZ = 2, hence 360 - 90 = 270.
float RotateObjectDelta::angleBetweenPoints(engine::Vec2 position1, engine::Vec2 position2) {
    const engine::Vec2 difference = position2 - position1;
    const engine::Vec2 axis{1, 0};
    const float root = std::sqrt(difference.dot(difference) * axis.dot(axis));
    float angle = 0;
    // Coinciding points keep the angle 0 instead of dividing by zero; the clamp stops rounding
    // from leaving acos's domain and yielding NaN.
    if (root >= 1e-15f) angle = std::acos(std::clamp(difference.dot(axis) / root, -1.0f, 1.0f)) * 57.29578f;
    // The z of (difference, 0) x (1, 0, 0) is positive exactly when the difference points downward.
    const float crossZ = engine::Vec3(difference).cross({1, 0, 0}).z;
    return crossZ > 0 ? 360 - angle : angle;
}

void RotateObjectDelta::update() {
    if (stopAllAction) return;
    readFirstTouch();
    checkWindow();
}

void RotateObjectDelta::onOwnTouchBegan(const engine::Touch& /*touch*/, std::optional<engine::Vec2> finger) {
    if (!finger) return;
    deltaRotation = 0;
    // Starting from the finger's present direction keeps the object from jumping on the first
    // move.
    previousRotation = angleBetweenPoints(transform().position().xy(), *finger);
    isDragOn = true;
}

void RotateObjectDelta::onTouchMoved(const engine::Touch& /*touch*/, std::optional<engine::Vec2> fingerPoint) {
    if (!isDragOn || !fingerPoint) return;
    const engine::Vec2 finger = *fingerPoint;
    if (!pointerHitObject(scene())) {  // the finger slid off every collider
        isDragOn = false;
        return;
    }
    currentRotation = angleBetweenPoints(transform().position().xy(), finger);
    // The difference takes the short way across the 0/360 seam: from 350 to 10 the step is -20,
    // not 340, and the object turns by +20.
    deltaRotation = engine::deltaAngle(currentRotation, previousRotation);
    previousRotation = currentRotation;
    // A turn about (0, 0, -1) by the step: the object follows the finger's sense of sweep.
    transform().rotate({0, 0, -deltaRotation});
}

void RotateObjectDelta::onTouchEnded() { isDragOn = false; }

void RotateObjectDelta::checkWindow() {
    // Tested without a touch too, so an object that starts inside the window reports at its first
    // update.
    if (!checkPosition) return;
    const float angle = transform().eulerAngles().z;
    // The bounds are compared as plain numbers, so P must be the smaller; 350 to 10 would match no
    // angle.
    if (angle > triggerPositionP && angle < triggerPositionN) {
        isDragOn = false;
        stopAllAction = true;
        if (ScenarioMain* level = scenarioMain.get()) level->TargetReached(indexObj);
    }
}

void RotateObjectDelta::reflect(engine::Reflect<RotateObjectDelta>& r) {
    r.field("scenarioMain", &RotateObjectDelta::scenarioMain)
        .field("checkPosition", &RotateObjectDelta::checkPosition)
        .field("triggerPositionP", &RotateObjectDelta::triggerPositionP)
        .field("triggerPositionN", &RotateObjectDelta::triggerPositionN)
        .field("deltaRotation", &RotateObjectDelta::deltaRotation)
        .field("previousRotation", &RotateObjectDelta::previousRotation)
        .field("currentRotation", &RotateObjectDelta::currentRotation)
        .field("isDragOn", &RotateObjectDelta::isDragOn)
        .field("stopAllAction", &RotateObjectDelta::stopAllAction)
        .field("indexObj", &RotateObjectDelta::indexObj);
}

}  // namespace game
