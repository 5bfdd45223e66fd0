#pragma once
// Scenario 77, "Turn on all of the lamps.": three lamps hang from the ceiling, worked by four
// switches (reports 0 to 3) that mostly toggle two lamps at once; the floor lamp has its own switch.
// Lamp 1 cannot burn with the other two: whenever all three are lit while it is in the circuit, it
// goes out. Pulled down below y 2.4 it leaves the circuit for good; set into the floor lamp (report
// 7) it is in its new place. Solved with lamp 1 in its new place, the floor lamp on and lamps 2 and
// 3 lit.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario77 : public ScenarioMain {
public:
    static constexpr float kOutOfCircuitBelowY = 2.4f;
    static constexpr int kLampInNewPlace = 7;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> lampOnButton;  // the floor lamp's switch while it is on; hidden
    engine::Ref<engine::SceneObject> lampOffButton; // the same switch while it is off
    engine::Ref<engine::SceneObject> lampOn;        // the floor lamp's light; hidden
    engine::Ref<engine::SceneObject> lamp1On, lamp2On, lamp3On;    // the lamps lit; hidden
    engine::Ref<engine::SceneObject> lamp1Off, lamp2Off, lamp3Off; // the same lamps dark
    engine::Ref<engine::SceneObject> lampL1Obj;                    // lamp 1's movable body
    bool lampActive = false;                                       // the floor lamp is on
    bool lampL1 = false;                                           // lamp 1 is in its new place
    bool lampL1NotActive = false;                                  // lamp 1 is out of the circuit

    // 0 to 3: a switch toggled its lamps; 7: lamp 1 is in its new place. Then the blow-out rule and
    // the completion check.
    void TargetReached(int indexTag) override;
    // The floor lamp's switch; every touch then runs the completion check.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Takes lamp 1 out of the circuit once it has been pulled below y 2.4.
    void OnUpdateEnd() override;

    // Solves the level with lamp 1 in its new place, the floor lamp on and lamps 2 and 3 lit.
    void checkCaseComplete();

    static void reflect(engine::Reflect<Scenario77>& r);

private:
    void toggleLamp(int lamp);
};

} // namespace game
