#pragma once
// Scenario 24, "Get rid of the sound.": a laptop on the desk plays loud music while Tibble tries to
// sleep. Whatever target the template gives for closing the laptop reports (any index): the closed
// laptop replaces the open one, and the level is solved.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario24 : public ScenarioMain {
public:
    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> closeLaptop; // the closed laptop; hidden at first
    engine::Ref<engine::SceneObject> openLaptop;  // the open, playing laptop

    // Any index: the laptop is closed.
    void TargetReached(int indexTag) override;

    static void reflect(engine::Reflect<Scenario24>& r);
};

} // namespace game
