/*
 * Moves an object with the finger inside a rectangle, with optional dropping, shake detection and
 * a shadow. Each update reads the touch, then may start a drop, then clamps the position, so the
 * clamp also corrects what the earlier steps did. A drop starts only while isDragOn and isGoesDown
 * are both false. The stopAllAction flag skips all of these steps.
 */
#include "game/levels/framework/TouchDrag.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ObjShakeAction.h"

namespace game {

namespace {

// Two reversals whose first positions lie more than this far apart make one shake.
constexpr float kShakeSwing = 1.0f;
// Detection ends after this many shakes (the last one is still reported).
constexpr int kLastShake = 4;
// How far inside the rectangle a dragged object is held.
constexpr float kInset = 0.1f;
constexpr float kDropSeconds = 0.5f;

}  // namespace

// onTouchEnded compares with this position to tell a real move from a mere tap.
void TouchDrag::start() { startPos = transform().position(); }

void TouchDrag::update() {
    if (stopAllAction) return;
    readFirstTouch();
    if (!isDragOn && objDropDown && !isGoesDown) tableCheck();
    clampIntoRectangle();
}

// Keeps the object's own z, and its own x and y too when the touch has no world point. With both
// shifts on, a finger at (2, 3) gives (1, 4).
engine::Vec3 TouchDrag::fingerPoint(const engine::Touch& touch) const {
    engine::Vec3 at = transform().position();
    if (auto world = screenToWorld(scene(), touch.position)) {
        at.x = world->x;
        at.y = world->y;
    }
    if (makeShift) {
        if (makeShiftLeft) at.x -= 1;
        at.y += 1;
    }
    return at;
}

void TouchDrag::onOwnTouchBegan(const engine::Touch& touch, std::optional<engine::Vec2> /*finger*/) {
    // With the shift the object jumps to the finger at once, without waiting for a move; the clamp
    // at the end of update holds it inside the bounds.
    if (makeShift) transform().setPosition(fingerPoint(touch));
    isDragOn = true;
    onDragBegan();
    // This only enables dropping; update waits for the release before it starts a drop.
    if (objDropDownAfterTouch && !objDropDown) objDropDown = true;
}

void TouchDrag::onTouchMoved(const engine::Touch& touch, std::optional<engine::Vec2> /*finger*/) {
    if (!isDragOn) return;
    // A point on or beyond a bound is pulled 0.1 inside it: with rightX = 5, an x of 7 becomes
    // 4.9.
    engine::Vec3 at = fingerPoint(touch);
    // Held just inside the bounds; the left and bottom bounds win when the rectangle is too narrow.
    if (!(at.x < rightX)) at.x = rightX - kInset;
    if (!(at.x > leftX)) at.x = leftX + kInset;
    if (!(at.y < topY)) at.y = topY - kInset;
    if (!(at.y > bottomY)) at.y = bottomY + kInset;
    // Matters when the rectangle is narrower than the inset: with leftX = 0, rightX = 0.05 and x =
    // 0.2, the steps above give -0.05, then 0.1, and this one brings it to 0.05.
    if (at.x >= rightX) at.x = rightX;
    if (at.x <= leftX) at.x = leftX;
    if (at.y >= topY) at.y = topY;
    if (at.y <= bottomY) at.y = bottomY;
    transform().setPosition(at);
    if (checkShaking) detectShake(at.x);
    if (checkShadow) setShadowShown(false);
}

void TouchDrag::onTouchEnded() {
    isDragOn = false;
    if (checkShaking) resetShake();
    const engine::Vec3 at = transform().position();
    // An exact comparison, so the slightest change in x or y counts as a move; z is ignored.
    if (checkShiftAfterMove && (at.x != startPos.x || at.y != startPos.y)) {
        objDropDownAfterTouch = true;
        objDropDown = true;
    }
}

// Runs each frame for a released object with dropping enabled. Above tableTopY it starts a fall to
// a random height; at or below that line the object counts as lying down and only its shadow is
// switched on.
void TouchDrag::tableCheck() {
    if (transform().position().y > tableTopY) {
        // Set before the tween starts, so that update does not launch a second drop while this one
        // runs; the callback clears it.
        isGoesDown = true;
        const float landing = engine::Random::range(bottomY, tableTopY);
        engine::log("Move DoMove");
        engine::TweenManager& tweens = engine::TweenManager::of(*this);
        tweens.sequence()
            .append(tweens.localMoveY(engine::Ref<engine::SceneObject>(&object()), landing, kDropSeconds))
            .appendCallback(this,
                            [this] {
                                isGoesDown = false;
                                if (checkShadow) setShadowShown(true);
                            })
            .setId(kDropTweenId);
    } else if (checkShadow) {
        setShadowShown(true);
    }
}

void TouchDrag::clampIntoRectangle() {
    engine::Vec3 at = transform().position();
    const engine::Vec3 before = at;
    if (at.x > rightX) at.x = rightX;
    if (at.x < leftX) at.x = leftX;
    if (at.y > topY) at.y = topY;
    if (at.y < bottomY) at.y = bottomY;
    // The position is written only if a bound changed it. Unlike the drag, this clamp stops on the
    // bound itself, without the inset.
    if (!(at == before)) transform().setPosition(at);
}

// Notes the first x after each reversal: xR after turning left, xL after turning right. For x = 1,
// 3, 2.8, 1.2, 1.5 it sets xR = 2.8 and xL = 1.5; their distance of 1.3 exceeds 1 and counts as a
// shake.
void TouchDrag::detectShake(float x) {
    // Zero marks lastPosX, xR and xL as not yet noted, so the first position of a drag is only
    // remembered.
    if (lastPosX == 0) {
        lastPosX = x;
        return;
    }
    if (x < lastPosX && moveDirection == 1) {
        xR = x;
        moveDirection = -1;
        lastPosX = x;
    } else if (x > lastPosX) {
        if (moveDirection == -1) xL = x;
        moveDirection = 1;
        lastPosX = x;
    } else if (x < lastPosX) {
        moveDirection = -1;
        lastPosX = x;
    }
    if (xL != 0 && xR != 0 && xR - xL > kShakeSwing) {
        ++shakeCount;
        shakeAction();
        // Clearing both turning points makes the next shake need two new reversals.
        xR = 0;
        xL = 0;
        engine::log("shakeCount++", shakeCount);
    }
}

void TouchDrag::shakeAction() {
    // Switching detection off also keeps onTouchEnded from resetting the count, so shakeCount
    // stays at its final value after the release.
    if (shakeCount >= kLastShake) checkShaking = false;
    if (auto* action = getComponent<ObjShakeAction>()) action->doAction();
}

// Called at each release while detection is on, so the shakes that end detection have to come
// within one drag.
void TouchDrag::resetShake() {
    shakeCount = 0;
    moveDirection = 0;
    xR = 0;
    xL = 0;
    lastPosX = 0;
}

void TouchDrag::setShadowShown(bool shown) {
    if (engine::SceneObject* s = shadow.get()) s->setActive(shown);
}

void TouchDrag::StopAllAction() {
    stopAllAction = true;
    // The drop tween runs outside update, so the flag alone would not halt it.
    engine::TweenManager::of(*this).pause(kDropTweenId);
}

void TouchDrag::ResumeAllAction() { stopAllAction = false; }

// Lets go without the release steps: the shake state and objDropDown stay as they are, and moves
// are ignored until a new touch begins on the object.
void TouchDrag::StopDragAction() { isDragOn = false; }

void TouchDrag::reflect(engine::Reflect<TouchDrag>& r) {
    r.field("startPos", &TouchDrag::startPos)
        .field("isDragOn", &TouchDrag::isDragOn)
        .field("isGoesDown", &TouchDrag::isGoesDown)
        .field("makeShift", &TouchDrag::makeShift)
        .field("makeShiftLeft", &TouchDrag::makeShiftLeft)
        .field("bottomY", &TouchDrag::bottomY)
        .field("topY", &TouchDrag::topY)
        .field("leftX", &TouchDrag::leftX)
        .field("rightX", &TouchDrag::rightX)
        .field("objDropDownAfterTouch", &TouchDrag::objDropDownAfterTouch)
        .field("objDropDown", &TouchDrag::objDropDown)
        .field("tableTopY", &TouchDrag::tableTopY)
        .field("checkShiftAfterMove", &TouchDrag::checkShiftAfterMove)
        .field("checkShaking", &TouchDrag::checkShaking)
        .field("shakeCount", &TouchDrag::shakeCount)
        .field("stopAllAction", &TouchDrag::stopAllAction)
        .field("shadow", &TouchDrag::shadow)
        .field("checkShadow", &TouchDrag::checkShadow)
        .field("lastPosX", &TouchDrag::lastPosX)
        .field("moveDirection", &TouchDrag::moveDirection)
        .field("xR", &TouchDrag::xR)
        .field("xL", &TouchDrag::xL);
    r.operation("StopAllAction", &TouchDrag::StopAllAction)
        .operation("ResumeAllAction", &TouchDrag::ResumeAllAction)
        .operation("StopDragAction", &TouchDrag::StopDragAction);
}

}  // namespace game
