#pragma once
// Scenario 95, "Remove two sticks to make four squares without left overs.": a figure of sticks on
// the board, each a TapItem that hides its stick when tapped and reports its index. The two right
// sticks report 1 and 2. Half a second after the second removal the level checks the pair: the right
// one solves it, a wrong one brings every stick back. A stick tapped during that half second goes
// all the same but is not counted.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario95 : public ScenarioMain {
public:
    static constexpr float kCheckDelaySeconds = 0.5f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> parentBoard; // holds the sticks, each with a TapItem
    int count = 0;                                // sticks removed
    bool firstStick = false;                      // the stick of index 1 is gone
    bool secondStick = false;                     // the stick of index 2 is gone
    bool isMove = false;                          // a removal is being handled or checked

    // A stick was removed.
    void TargetReached(int indexTag) override;

    // After two removals: solved, or every stick back.
    void DoFinalCheck();

    static void reflect(engine::Reflect<Scenario95>& r);
};

} // namespace game
