#pragma once
// Scenario 201, "Open the safe!": a dial with the digits "0" to "9" and five lamps, one per digit of
// the combination 3, 7, 2, 0, 5. A touch on a digit turns the pointer to it in 1 s (touches are
// ignored meanwhile); when the turn ends, a right digit lights its lamp, a wrong one puts every lamp
// out and turns the pointer back to 0 (the dial takes the next digit at once). The fifth right digit
// opens the safe 0.5 s later.

#include "engine/tween/Tween.h"
#include "game/levels/framework/ScenarioMain.h"

#include <array>
#include <string>

namespace game {

class PultTurnCheck;

class Scenario201 : public ScenarioMain {
public:
    static constexpr int kCombinationLength = 5;
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kOpenDelaySeconds = 0.5f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> safeOpen; // the open safe; hidden
    engine::Ref<engine::SceneObject> arrow;    // the dial's pointer, turned about its local z
    engine::Ref<engine::SceneObject> num1Img, num2Img, num3Img, num4Img, num5Img; // lamps; hidden
    bool num1 = false, num2 = false, num3 = false, num4 = false, num5 = false;    // position k dialled
    int comboCount = 0;                     // turns made in the current attempt
    bool waitinfRotation = false;           // a turn is running
    engine::Ref<PultTurnCheck> wrongSignal; // may be empty: blinks red on a wrong digit

    // A digit's touch area turns the pointer, unless a turn is running.
    void OnTargetHit(const std::string& hitInfoName) override;

    // Turns the pointer to digit `digit` (angle digit x step) and checks the attempt when it stops.
    void rotateArrow(float step, int digit);
    // The attempt after turn comboCount: a lamp more, or everything back to the start.
    void CheckCombo();
    void OpenSafe();

    static void reflect(engine::Reflect<Scenario201>& r);

private:
    [[nodiscard]] std::array<bool*, kCombinationLength> flags();
    [[nodiscard]] std::array<engine::Ref<engine::SceneObject>*, kCombinationLength> lamps();
    void resetAttempt();

    engine::Tween returnTurn; // the pointer's way back to 0 after a wrong digit
};

} // namespace game
