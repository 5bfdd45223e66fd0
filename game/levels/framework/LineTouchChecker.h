#pragma once
// LineTouchChecker: counts vertical strokes made by a finger that began on its object (every 1.1
// units of vertical travel from the last anchor, either way, is one stroke; the count carries over
// from touch to touch) and reports TargetReached(0) once after five.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ScenarioMain;

class LineTouchChecker : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;  // receiver of TargetReached
    engine::Vec3 startPos;                     // anchor of the current stroke
    int lineCount = 0;                         // strokes counted
    bool tuched = false;                       // a touch that began on the object is down
    bool linePassed = false;                   // the report has been made

    void update() override;

    static void reflect(engine::Reflect<LineTouchChecker>& r);
};

}  // namespace game
