#pragma once
// Scenario 8, "Increase cats by three.": one target report (any index: the object dragged to its
// target) turns the picture into its solution: `num` goes and `door` shows.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario8 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> num;  // hidden by the solution
    engine::Ref<engine::SceneObject> door; // shown by the solution; hidden at first

    // Any index: hides num, shows door, solves the level.
    void TargetReached(int indexTag) override;

    static void reflect(engine::Reflect<Scenario8>& r);
};

} // namespace game
