/*
 * Slides an object by adding up finger steps and then clamping the result. Each frame update first
 * reads the touch, whose hooks may move the object through changePos, then clamps it, then runs
 * CheckSpecialArea, which therefore sees a position within the bounds of the axes in use. The
 * start point serves only the dead zone; the steps are measured from lastX and lastY.
 */
#include "game/levels/framework/MoveToSide.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

namespace {

// True once the finger is at least the dead zone's width away from where the slide began.
bool crossedDeadZone(float touched, float start) {
    // A distance of exactly the gap counts as crossed. With a start of 1.0, a finger at 1.2 is
    // still inside and one at 1.4 is out, as is one at 0.6.
    return (touched < start && touched - start <= -MoveToSide::waitingGap) ||
           (touched > start && touched - start >= MoveToSide::waitingGap);
}

}  // namespace

void MoveToSide::onOwnTouchBegan(const engine::Touch& /*touch*/, std::optional<engine::Vec2> finger) {
    if (!finger) return;
    lastX = startTouchPosX = finger->x;
    lastY = startTouchPosY = finger->y;
    isDragOn = true;
}

void MoveToSide::onTouchMoved(const engine::Touch& /*touch*/, std::optional<engine::Vec2> finger) {
    if (!isDragOn || !finger) return;
    // Has to come before lastX and lastY are updated, since changePos measures the step from them.
    changePos({finger->x, finger->y, transform().position().z});
    // Updated even while the dead zone holds the object, so the travel inside it is not caught up
    // later. With a start at 0 and steps to 0.2 and 0.35, the object moves only 0.15.
    lastX = finger->x;
    lastY = finger->y;
}

void MoveToSide::onTouchEnded() {
    isDragOn = false;
    // Makes the next slide cross the dead zone again; within one slide it is crossed only once.
    waitingFirstTouchDelta = true;
}

void MoveToSide::update() {
    readFirstTouch();
    engine::Vec3 at = transform().position();
    if (useX) {
        if (at.x >= rightX) at.x = rightX;
        // Tested after the right bound, so leftX wins if the two are ever the wrong way round;
        // bottomY does the same below.
        if (at.x <= leftX) at.x = leftX;
    }
    if (useY) {
        if (at.y >= topY) at.y = topY;
        if (at.y <= bottomY) at.y = bottomY;
    }
    // Runs without a touch too, so a position set from elsewhere is also pulled into the bounds.
    transform().setPosition(at);
    if (checkSpecialArea) CheckSpecialArea();
}

void MoveToSide::changePos(engine::Vec3 touchedPos) {
    if (useX) {
        if (waitingFirstTouchDelta) {
            if (!crossedDeadZone(touchedPos.x, startTouchPosX)) return;
            waitingFirstTouchDelta = false;
        }
        moveBy({touchedPos.x - lastX, 0, 0});
    } else if (useY) {
        if (waitingFirstTouchDelta) {
            if (!crossedDeadZone(touchedPos.y, startTouchPosY)) return;
            waitingFirstTouchDelta = false;
        }
        moveBy({0, touchedPos.y - lastY, 0});
    }
}

void MoveToSide::moveBy(engine::Vec3 offset) { transform().setPosition(transform().position() + offset); }

void MoveToSide::reflect(engine::Reflect<MoveToSide>& r) {
    r.field("checkSpecialArea", &MoveToSide::checkSpecialArea)
        .field("useX", &MoveToSide::useX)
        .field("useY", &MoveToSide::useY)
        .field("rightX", &MoveToSide::rightX)
        .field("leftX", &MoveToSide::leftX)
        .field("topY", &MoveToSide::topY)
        .field("bottomY", &MoveToSide::bottomY)
        .field("lastX", &MoveToSide::lastX)
        .field("lastY", &MoveToSide::lastY)
        .field("startTouchPosX", &MoveToSide::startTouchPosX)
        .field("startTouchPosY", &MoveToSide::startTouchPosY)
        .field("isDragOn", &MoveToSide::isDragOn)
        .field("waitingFirstTouchDelta", &MoveToSide::waitingFirstTouchDelta);
    r.operation("CheckSpecialArea", &MoveToSide::CheckSpecialArea);
}

}  // namespace game
