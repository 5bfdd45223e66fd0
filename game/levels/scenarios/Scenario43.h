#pragma once
// Scenario 43, "Open the box.": a code box with eight character buttons and six character displays.
// Each button enters its place in the list as a value (button 7 enters a 5 as well, so that the code's
// two 5s can be typed) and hides until the attempt ends. The entered characters move along the
// displays 0 -> 2 -> 1 -> 5 -> 3 -> 4, the newest always on display 0. After six entries the code is
// checked: 0, 5, 1, 4, 5, 6 lifts the lid after 0.8 s and solves the level; any other code shows the
// wrong mark and 0.5 s later clears the displays and brings every button back. Touches between the
// sixth entry and that outcome are ignored.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class SetCharacter;

class Scenario43 : public ScenarioMain {
public:
    static constexpr int codeSize = 6;
    static constexpr int kSecondFiveButton = 7; // the button that enters a 5 besides button 5
    static constexpr float kResetDelay = 0.5f;  // a wrong code stays shown this long
    static constexpr float kWinDelay = 0.8f;    // from the right code to the lid's lift
    static constexpr float kLidLocalY = 20.0f;
    static constexpr float kLidSeconds = 3.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> box;                  // the lid, lifted when the box opens
    std::vector<engine::Ref<SetCharacter>> setCharacters;  // the six displays, 0 to 5
    std::vector<engine::Ref<engine::SceneObject>> buttons; // the eight buttons, 0 to 7
    engine::Ref<engine::SceneObject> wrongMark;            // shown while a wrong code waits; may be empty
    bool checking = false;                                 // busy flag of one entry
    int selectedItems = 0;                                 // characters entered in this attempt
    std::vector<int> code{0, 5, 1, 4, 5, 6};
    std::vector<int> enterCode; // values entered in this attempt
    bool finalAnimationStart = false;

    // Passes the touched name on to StepClicked.
    void OnTargetHit(const std::string& hitInfoName) override;
    // One entry: the touched button's value goes onto the displays; the sixth one is checked.
    void StepClicked(const std::string& name) override;

    // Moves every entered character one display along the chain and shows `value` on display 0.
    void shiftChars(int value);
    // Compares the six entered values with the code and schedules the outcome.
    void checkWin();
    // Wrong code: clears the displays and shows every button again.
    void resetCombo();
    // Right code: lifts the lid and solves the level.
    void playWin();
    void playBoxAnim();

    static void reflect(engine::Reflect<Scenario43>& r);

private:
    // Display `to` shows the character that display `from` remembers.
    void copyChar(int to, int from);
};

} // namespace game
