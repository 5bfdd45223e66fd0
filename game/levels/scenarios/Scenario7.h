#pragma once
// Scenario 7, "Help Tibble get the sausage.": the sausage is on a sailing ship, and a fan stands on
// the pier. The battery dragged into the fan (any detector index) puts the part in place; then the
// fan's switch ("tap1") starts the fan, and half a second later the wind drives the ship to the
// right, 0.05 local units a frame, until its local x reaches 3 at Tibble's shore.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario7 : public ScenarioMain {
public:
    static constexpr const char* tag1 = "tap1";  // name of the fan switch's touch area

    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> ship;       // moved along its local x
    engine::Ref<engine::SceneObject> ship_on;    // the ship's look while driven
    engine::Ref<engine::SceneObject> ship_off;   // the ship's look while idle
    engine::Ref<engine::SceneObject> fanBtnOn;   // the switch, on
    engine::Ref<engine::SceneObject> fanBtnOff;  // the switch, off
    engine::Ref<engine::SceneObject> fanBlades;  // turned two turns a second while the fan runs
    engine::Ref<engine::SceneObject> lentaOn;    // the part, shown once it is in place
    bool stepOne = false;
    bool fanOnRotation = false;
    bool shipArrived = false;
    bool shipDelay = false;
    float interval = 0.5f;  // from the fan's start to the ship's
    float nextTime = 0;

    // Any index: the part is in place.
    void TargetReached(int indexTag) override;
    // The switch starts the fan once the part is in place; earlier touches are not remembered.
    void StepClicked(const std::string& name) override;
    // Passes the touched name on to StepClicked.
    void OnTargetHit(const std::string& hitInfoName) override;
    // While the fan runs: turns the blades, and after the delay drives the ship.
    void OnUpdateEnd() override;

    // One frame of the ship's drive; solves the level once the ship has arrived.
    void PlayShipMoveAnimation();

    static void reflect(engine::Reflect<Scenario7>& r);
};

}  // namespace game
