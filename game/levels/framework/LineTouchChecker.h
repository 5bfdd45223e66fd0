#pragma once
// LineTouchChecker: counts vertical strokes made by a finger that began on its object (every 1.1
// units of vertical travel from the last anchor, either way, is one stroke; the count carries over
// from touch to touch) and reports TargetReached(0) once after five.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

class ScenarioMain;

class LineTouchChecker : public TouchComponent {
public:
    engine::Ref<ScenarioMain> activeScenario;  // receiver of TargetReached
    engine::Vec3 startPos;                     // anchor of the current stroke
    int lineCount = 0;                         // strokes counted
    bool tuched = false;                       // a touch that began on the object is down
    bool linePassed = false;                   // the report has been made

    void update() override;

    static void reflect(engine::Reflect<LineTouchChecker>& r);

private:
    // A touch on the object anchors a stroke; the finger's vertical travel counts strokes.
    void onOwnTouchBegan(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchMoved(const engine::Touch& touch, std::optional<engine::Vec2> finger) override;
    void onTouchEnded() override;
};

}  // namespace game
