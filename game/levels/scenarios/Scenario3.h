#pragma once
// Scenario 3 (outside the play order): mice pop up from holes. A mouse touched hides, and a mouse
// at random shows (it may be the same one); a touched hole is selected. There is no goal: the level
// never completes. It does its own hit test on every press.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class Scenario3 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> mouses; // "Mouse1" to "Mouse5"
    engine::Ref<engine::SceneObject> selectedHole;        // the hole touched last, or none

    // Replaces the base's per-frame step: a press runs the hit test and passes the object on.
    void update() override;
    // A mouse hides and a random one shows; a hole is selected.
    void ObjectClicked(engine::SceneObject& touched);
    void ShowRandowMouse();

    static void reflect(engine::Reflect<Scenario3>& r);
};

} // namespace game
