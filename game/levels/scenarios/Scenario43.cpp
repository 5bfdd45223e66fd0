/*
 * Collects six values from the buttons, shows them on a chain of displays and compares them with
 * the code. Each touch runs through StepClicked and shiftChars, and the sixth goes on to checkWin,
 * which only schedules the outcome: resetCombo or playWin. enterCode and selectedItems grow by one
 * together and are cleared together in resetCombo. A full enterCode is also what keeps touches out
 * while the outcome is pending.
 */
#include "game/levels/scenarios/Scenario43.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/SetCharacter.h"
#include "game/shared/Shown.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace game {

namespace {

// The displays in the order the entered characters travel along them.
constexpr std::array<int, Scenario43::codeSize> kChain{0, 2, 1, 5, 3, 4};

} // namespace

void Scenario43::OnTargetHit(const std::string& hitInfoName) {
    StepClicked(hitInfoName);
}

void Scenario43::StepClicked(const std::string& name) {
    // Six values are in from the sixth touch until resetCombo clears them. After the right code
    // nothing clears them, so the buttons stay dead.
    if (checking || enterCode.size() > 5) return;
    checking = true;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::SceneObject* button = buttons[i].get();
        if (!button || button->name != name) continue;
        // A button's value is its place in the list, except that place 7 gives 5.
        const int value = static_cast<int>(i) == kSecondFiveButton ? 5 : static_cast<int>(i);
        enterCode.push_back(value);
        button->setActive(false);
        // This also raises selectedItems, so it has to come before the test for the sixth entry
        // below.
        shiftChars(value);
        break;
    }
    if (selectedItems == codeSize) checkWin();
    checking = false;
}

// With two characters already entered, display 2 is copied to display 1, then display 0 to display
// 2, and the new value goes onto display 0. The first entry copies nothing, and the cap at
// codeSize - 1 keeps the steps inside kChain.
void Scenario43::shiftChars(int value) {
    // The farthest character moves first, so that none is overwritten before it has moved on.
    for (int step = std::min(selectedItems, codeSize - 1); step >= 1; --step)
        copyChar(kChain[static_cast<std::size_t>(step)], kChain[static_cast<std::size_t>(step - 1)]);
    if (!setCharacters.empty())
        if (SetCharacter* first = setCharacters[0].get()) first->OnChar(value);
    // Raised last, because the loop above needs the number of characters that were on the displays
    // before this entry.
    ++selectedItems;
}

void Scenario43::copyChar(int to, int from) {
    // Testing the larger index covers both; a list with too few displays just skips the copy.
    if (static_cast<std::size_t>(std::max(to, from)) >= setCharacters.size()) return;
    SetCharacter* target = setCharacters[static_cast<std::size_t>(to)].get();
    const SetCharacter* source = setCharacters[static_cast<std::size_t>(from)].get();
    if (target && source) target->OnChar(source->getIndex());
}

void Scenario43::checkWin() {
    // The length tests come before the comparison, so an entry or a code that is too short counts
    // as wrong. The first difference schedules the reset and returns, so just one outcome is ever
    // scheduled per check.
    for (std::size_t i = 0; i < static_cast<std::size_t>(codeSize); ++i) {
        if (i >= enterCode.size() || i >= code.size() || enterCode[i] != code[i]) {
            setShown(wrongMark, true);
            invoke("resetCombo", kResetDelay);
            return;
        }
    }
    invoke("playWin", kWinDelay);
}

void Scenario43::resetCombo() {
    for (const engine::Ref<SetCharacter>& display : setCharacters)
        if (SetCharacter* d = display.get()) d->OffAllChars();
    for (const engine::Ref<engine::SceneObject>& button : buttons)
        setShown(button, true);
    setShown(wrongMark, false);
    // Emptying this list lets StepClicked take touches again. The count must go back with it, or
    // the next attempt would be checked at the wrong entry.
    enterCode.clear();
    selectedItems = 0;
}

void Scenario43::playWin() {
    playBoxAnim();
    CaseCompleted();
}

void Scenario43::playBoxAnim() {
    // The flag keeps a second call from starting another lift.
    if (finalAnimationStart) return;
    finalAnimationStart = true;
    if (box) engine::TweenManager::of(*this).localMoveY(box, kLidLocalY, kLidSeconds);
}

void Scenario43::reflect(engine::Reflect<Scenario43>& r) {
    r.base<ScenarioMain>();
    r.field("box", &Scenario43::box)
        .field("setCharacters", &Scenario43::setCharacters)
        .field("buttons", &Scenario43::buttons)
        .field("wrongMark", &Scenario43::wrongMark)
        .field("checking", &Scenario43::checking)
        .field("selectedItems", &Scenario43::selectedItems)
        .field("finalAnimationStart", &Scenario43::finalAnimationStart);
    // checkWin invokes both methods by these names, so the strings there and here must stay the
    // same.
    r.operation("resetCombo", &Scenario43::resetCombo).operation("playWin", &Scenario43::playWin);
}

} // namespace game
