#pragma once
// Scenario 5, "Catch the mouse.": five holes in the lawn and a mouse that pops up above one of them.
// Every touch that lands on an object makes it duck; when that touch ends it comes up above the last
// open hole, in list order, other than the one it left. The lids ("hole1" to "hole5", each with a
// TDFive that names the lid being dragged) close the hole of their own position when they reach it;
// four closed holes catch the mouse.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario5 : public ScenarioMain {
public:
    static constexpr int kHoleCount = 5;
    static constexpr int kHolesToCatch = 4;
    static constexpr float kMouseAboveHole = 0.53f; // the mouse's height over its hole's centre

    // Fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> holes; // positions 0 to 4; hidden means closed
    engine::Ref<engine::SceneObject> mouse;
    bool passed = false;
    int holeIndex = kHoleCount; // hole the mouse last came up at; 5: none yet
    std::string activeHole;     // name of the object the player last began to drag
    int succesCount = 0;        // holes closed

    // The detector of hole position `indexTag` met a lid: the lid of that position closes it.
    void TargetReachedTwo(int indexTag, int secondIndex) override;
    // The mouse ducks at any touch on an object.
    void OnTargetHit(const std::string& hitInfoName) override;
    // The touch ended: a ducked mouse comes up at another open hole.
    void OnTouchPhaseEnd() override;
    // Four closed holes solve the level, once.
    void OnUpdateEnd() override;

    // Called by the lids' TDFive when a drag begins on one.
    void SetActiveHole(const std::string& name);

    static void reflect(engine::Reflect<Scenario5>& r);
};

} // namespace game
