#pragma once
// Scenario 35, "Help Tibble sleep peacefully.": three flies buzz over the sleeping Tibble. The player
// drags the magnet (`opener`) onto the jar's lid (index 0), which then travels with it; pulling the
// lid well away (opener above y 1 or below y -2) sends the flies into the open jar and shows where
// the lid goes back (`finalTriger`, index 1); bringing it there closes the jar and solves the level.

#include "engine/core/Math.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Fly;

class Scenario35 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> capMain;      // the jar's lid
    engine::Ref<engine::SceneObject> opener;       // the dragged opener
    engine::Ref<engine::SceneObject> finalTriger;  // where the lid goes back; hidden at first
    engine::Ref<Fly> fly1;
    engine::Ref<Fly> fly2;
    engine::Ref<Fly> fly3;
    bool isTriggered = false;  // the lid travels with the opener
    bool isDone = false;       // the flies have been sent into the jar
    engine::Vec3 startPosCap;  // the lid's place on the jar

    // Replaces the base's first-frame step: remembers where the lid sits.
    void start() override;
    // 0: the opener took the lid; 1: the lid is back on the jar, which solves the level.
    void TargetReached(int indexTag) override;
    // Releases the flies once the lid has been pulled far enough away.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario35>& r);

private:
    [[nodiscard]] bool openerPulledAway() const;
};

}  // namespace game
