#pragma once
// RotateObjectDelta: turns its object about its centre by the angle the finger sweeps around it, and
// reports TargetReached(indexObj) once when the object's angle enters the open window
// (triggerPositionP, triggerPositionN); it is frozen afterwards.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

class ScenarioMain;

class RotateObjectDelta : public TouchComponent {
public:
    // Fields, in declaration order.
    engine::Ref<ScenarioMain> scenarioMain;  // receiver of TargetReached
    bool checkPosition = false;              // the window is tested every frame
    float triggerPositionP = 0;              // lower bound of the window, degrees, exclusive
    float triggerPositionN = 0;              // upper bound, exclusive
    float deltaRotation = 0;                 // the last turn step applied
    float previousRotation = 0;              // direction of the finger at the previous step
    float currentRotation = 0;               // direction of the finger at this step
    bool isDragOn = false;                   // a turn is in progress
    bool stopAllAction = false;              // finished and frozen
    int indexObj = 0;                        // passed to TargetReached

    void update() override;

    // Direction of position2 seen from position1, degrees counter-clockwise from +x, in [0, 360).
    [[nodiscard]] static float angleBetweenPoints(engine::Vec2 position1, engine::Vec2 position2);

    static void reflect(engine::Reflect<RotateObjectDelta>& r);

private:
    // A touch on the object takes hold of it; the finger's sweep about it turns it.
    void onOwnTouchBegan(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchMoved(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchEnded() override;
    void checkWindow();
};

}  // namespace game
