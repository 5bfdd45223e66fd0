#pragma once
// Scenario 57, "Start the train.": the train waits at the platform; below it the driver's panel has
// four switches (indices 1 to 4) and a row of eight lamps, one per position of the code. Each switch
// report is one entry: its lamp lights yellow and the slot under it shows which switch it was. The
// eighth entry checks the code 1, 3, 1, 4, 2, 3, 4, 2: right, every lamp turns green and the train
// leaves to the left; wrong, the lamps blink red, the switches flip back, the slots clear, and the
// next entry starts again at the first position.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class PultToggle;
class PultTurnCheck;
class SetCharacter;

class Scenario57 : public ScenarioMain {
public:
    static constexpr int codeSize = 8;
    static constexpr float kTrainGoneX = -20.0f; // the train's local x once it has left
    static constexpr float kTrainSeconds = 10.0f;

    // Fields, in declaration order.
    std::vector<engine::Ref<PultToggle>> pultToggles;
    std::vector<engine::Ref<PultTurnCheck>> pultTurnChecks; // one per position of the code
    engine::Ref<engine::SceneObject> train;
    bool finalAnimationStart = false;
    std::vector<int> code;
    std::vector<int> enterCode; // the switch indices of the current attempt
    bool enter = true;          // cleared while one report is handled
    // One slot per position: character i shows switch i; character 0 is the empty slot.
    std::vector<engine::Ref<SetCharacter>> enteredSlots;

    void awake() override;

    // A switch report: one entry of the code.
    void TargetReached(int indexTag) override;
    // Drives the train off to the left, once.
    void playTrainAnim();

    static void reflect(engine::Reflect<Scenario57>& r);

private:
    void showEntry(int position, int switchIndex);
    void resetAttempt();
};

} // namespace game
