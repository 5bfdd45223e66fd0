#pragma once
// Scenario 2 (outside the play order): a notebook. Each of the first three taps on it ("tap1")
// drops one of its three sheets, the top one first; the fourth tap solves the level. The level does
// its own hit test on every press, so a tap counts even while the hint is shown.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class Scenario2 : public ScenarioMain {
public:
    static constexpr const char* tag1 = "tap1"; // the notebook's touch area
    static constexpr const char* tag2 = "tap2"; // a touch area that only logs

    // Authored fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> sheets; // three sheets, the top one last
    int mouseTap = 0;

    // Replaces the base's per-frame step: a press runs the hit test and passes the name on.
    void update() override;
    void StepClicked(const std::string& name) override;
    // Drops the sheet that the taps so far have reached down off the screen.
    void playSheetDropAnimation();

    static void reflect(engine::Reflect<Scenario2>& r);
};

} // namespace game
