/*
 * Each switch report is appended to enterCode, whose length gives both the position to light and
 * the moment to compare. A wrong attempt empties it for a fresh start, while a right one leaves it
 * full, which makes TargetReached refuse every later report.
 */
#include "game/levels/scenarios/Scenario57.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/PultToggle.h"
#include "game/levels/framework/PultTurnCheck.h"
#include "game/levels/framework/SetCharacter.h"

#include <string>

namespace game {
namespace {

constexpr int kEmptySlot = 0;

// Gives null for an index out of range as well as for an empty reference, so a panel with too few
// lamps or slots still takes entries.
template <class Item>
Item* at(const std::vector<engine::Ref<Item>>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

} // namespace

void Scenario57::awake() {
    // Must hold codeSize values, since vectors of different length never compare equal.
    code = {1, 3, 1, 4, 2, 3, 4, 2};
}

void Scenario57::TargetReached(int indexTag) {
    engine::log("indexTag = " + std::to_string(indexTag));
    // Lengths 0 to 7 are accepted and 8 is refused. A report raised while another is being handled
    // is dropped, because enter is still false.
    if (!enter || static_cast<int>(enterCode.size()) > codeSize - 1) return;
    enter = false;
    enterCode.push_back(indexTag);
    // Taken after the push, so the first entry gets position 0.
    const int position = static_cast<int>(enterCode.size()) - 1;
    if (PultTurnCheck* lamp = at(pultTurnChecks, position)) lamp->TurnOn();
    showEntry(position, indexTag);
    if (static_cast<int>(enterCode.size()) == codeSize) {
        if (enterCode == code) {
            for (const auto& lamp : pultTurnChecks)
                if (lamp) lamp->TurnRight();
            playTrainAnim();
            CaseCompleted();
            enter = true;
            return;
        }
        resetAttempt();
    }
    enter = true;
}

// Index 0 is kept for the empty slot and is not drawn as an entry. An index without a character
// leaves the slot unchanged but still counts in the attempt.
void Scenario57::showEntry(int position, int switchIndex) {
    SetCharacter* slot = at(enteredSlots, position);
    if (slot && switchIndex > kEmptySlot && static_cast<std::size_t>(switchIndex) < slot->chars.size())
        slot->OnChar(switchIndex);
}

void Scenario57::resetAttempt() {
    for (const auto& lamp : pultTurnChecks)
        if (lamp) lamp->PlayResetAnimation();
    for (const auto& toggle : pultToggles)
        if (toggle) toggle->PlayResetAnimation();
    for (const auto& slot : enteredSlots)
        if (slot) slot->OnChar(kEmptySlot);
    enterCode.clear();
}

void Scenario57::playTrainAnim() {
    // The flag guards calls made through the registered operation too.
    if (finalAnimationStart) return;
    finalAnimationStart = true;
    engine::TweenManager::of(*this).localMoveX(train, kTrainGoneX, kTrainSeconds);
}

void Scenario57::reflect(engine::Reflect<Scenario57>& r) {
    r.base<ScenarioMain>();
    r.field("pultToggles", &Scenario57::pultToggles)
        .field("pultTurnChecks", &Scenario57::pultTurnChecks)
        .field("train", &Scenario57::train)
        .field("finalAnimationStart", &Scenario57::finalAnimationStart)
        .field("enterCode", &Scenario57::enterCode)
        .field("enter", &Scenario57::enter)
        .field("enteredSlots", &Scenario57::enteredSlots);
    r.operation("playTrainAnim", &Scenario57::playTrainAnim);
}

} // namespace game
