#pragma once
// Scenario 13, "Get all sausages!": five sausages lie about the room and go into Tibble's bowl one
// by one (index 0 each); the bowl shows the picture of the count, and Tibble licks his lips after
// each of the first four. The fifth sausage sits in a jar under a lid and cannot be moved until the
// magnet (`opener`) has taken the lid off (index 1); then it can be dragged and falls back to the
// floor when released in the air. The fifth in the bowl solves the level.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class TouchDrag;

class Scenario13 : public ScenarioMain {
public:
    static constexpr int kSausages = 5;

    // Fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> sousages; // the bowl's pictures: entry i shows i + 1
    engine::Ref<engine::SceneObject> capMain;               // the jar's lid
    engine::Ref<engine::SceneObject> opener;                // the magnet
    engine::Ref<TouchDrag> sousageFive;                     // the fifth sausage's drag, stopped at first
    int sousagesCount = 0;

    // 0: a sausage reached the bowl; 1: the magnet reached the lid; other indices: nothing.
    void TargetReached(int indexTag) override;

    // Shows the bowl picture of the current count and hides the others.
    void UpdateBowl();

    static void reflect(engine::Reflect<Scenario13>& r);
};

} // namespace game
