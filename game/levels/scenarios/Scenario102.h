#pragma once
// Scenario 102, "Make the food appear!": Tibble waits at an empty bowl, and nothing in the kitchen
// helps. The answer is the goal text itself: the touch area under it ("targetTxtGoal") brings the
// food into the bowl. Every other touch does nothing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario102 : public ScenarioMain {
public:
    static constexpr const char* kGoalTextArea = "targetTxtGoal";

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> bowlSousage; // the food in the bowl; hidden at first

    // The goal text's touch area shows the food and solves the level.
    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scenario102>& r);
};

} // namespace game
