#pragma once
// MoveToSide: slides its object along one axis (x wins over y) by the finger's movement, between
// bounds, after a dead zone of 0.3 units at the start of each slide. The object is clamped into the
// bounds of every axis it uses, every frame. Two replaceable steps: changePos (how a finger step
// moves the object) and CheckSpecialArea (run every frame when checkSpecialArea is set).

#include "engine/core/Math.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

class MoveToSide : public TouchComponent {
public:
    static constexpr float waitingGap = 0.3f;  // width of the dead zone, world units

    // Fields, in declaration order.
    bool checkSpecialArea = false;
    bool useX = false;
    bool useY = false;
    float rightX = 0, leftX = 0, topY = 0, bottomY = 0;
    float lastX = 0, lastY = 0;                    // the finger at the previous step
    float startTouchPosX = 0, startTouchPosY = 0;  // the finger when the slide began
    bool isDragOn = false;
    bool waitingFirstTouchDelta = true;            // the dead zone has not been crossed yet

    void update() override;

    // Runs every frame when checkSpecialArea is set; nothing in the base.
    virtual void CheckSpecialArea() {}
    // Moves the object for a finger step to `touchedPos` (world); lastX/lastY still hold the previous step.
    virtual void changePos(engine::Vec3 touchedPos);

    static void reflect(engine::Reflect<MoveToSide>& r);

protected:
    // Moves the object by a world offset.
    void moveBy(engine::Vec3 offset);

private:
    // A touch on the object starts a slide; the finger's steps move it; the end waits for a new one.
    void onOwnTouchBegan(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchMoved(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchEnded() override;
};

}  // namespace game
