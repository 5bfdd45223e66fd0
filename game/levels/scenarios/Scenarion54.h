#pragma once
// Scenario 54, "Help Tibble hide the cheese.": a tap opens the cupboard door, which reveals the
// shelf (`Aim`); the cheese dragged onto the shelf solves the level. A report that comes while the
// door is still closed is ignored.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenarion54 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> door;      // the closed door, touchable
    engine::Ref<engine::SceneObject> doorOpen;  // the open door; hidden at first
    engine::Ref<engine::SceneObject> Aim;       // the target of the dragged cheese; hidden at first
    bool doorClose = true;

    // Any index: the cheese reached its target; solves the level once the door is open.
    void TargetReached(int indexTag) override;
    // A touch on the closed door opens it (once).
    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scenarion54>& r);
};

}  // namespace game
