#pragma once
// TouchDrag: moves its object with the first finger, inside an authored rectangle. It can hold the
// object above (and left of) the finger, drop it onto the "table" band when it is released too high,
// hide its shadow while dragged, and count side-to-side shakes of the dragged object, reporting each
// through the ObjShakeAction on the same object. Every drop tween carries the id "mydroptween",
// shared by all drag components: StopAllAction pauses every drop in the level.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace engine {
class SceneObject;
struct Touch;
}  // namespace engine

namespace game {

class TouchDrag : public TouchComponent {
public:
    static constexpr const char* kDropTweenId = "mydroptween";

    // Fields, in declaration order.
    engine::Vec3 startPos;                 // world position on the first frame
    bool isDragOn = false;                 // a drag of this object is in progress
    bool isGoesDown = false;               // a drop tween is running
    bool makeShift = false;                // hold the object 1 unit above the finger
    bool makeShiftLeft = false;            // with makeShift, also 1 unit left of it
    float bottomY = 0, topY = 0, leftX = 0, rightX = 0;  // the play rectangle (world)
    bool objDropDownAfterTouch = false;    // becomes a falling object when first touched
    bool objDropDown = false;              // falls onto the table band when resting above it
    float tableTopY = 0;                   // top of the table band
    bool checkShiftAfterMove = false;      // a drag that ends away from startPos makes it fall
    bool checkShaking = false;             // shake detection is on
    int shakeCount = 0;                    // shakes detected in the current drag
    bool stopAllAction = false;            // frozen
    engine::Ref<engine::SceneObject> shadow;
    bool checkShadow = false;              // hide the shadow while dragged, show it at rest
    float lastPosX = 0;                    // last x seen by the shake detector; 0: none yet
    int moveDirection = 0;                 // -1 left, 0 none, 1 right
    float xR = 0, xL = 0;                  // first x after the last reversal each way; 0: none

    void start() override;
    void update() override;

    // Freezes the component and pauses every drop tween in the level ("mydroptween").
    void StopAllAction();
    // Unfreezes the component; a paused drop stays paused.
    void ResumeAllAction();
    // Ends the current drag; the finger moves the object again only after a new touch on it.
    void StopDragAction();

    static void reflect(engine::Reflect<TouchDrag>& r);

protected:
    // Called when a touch begins on the object, right after isDragOn was set.
    virtual void onDragBegan() {}

private:
    // A touch on the object starts a drag; the finger moves it while it lasts; the end drops it.
    void onOwnTouchBegan(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchMoved(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchEnded() override;
    void tableCheck();
    void clampIntoRectangle();
    [[nodiscard]] engine::Vec3 fingerPoint(const engine::Touch& touch) const;
    void detectShake(float x);
    void shakeAction();
    void resetShake();
    void setShadowShown(bool shown);
};

}  // namespace game
