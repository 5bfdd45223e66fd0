/*
 * Matches button presses one by one against a stored order. indexCount is both the number of right
 * presses and the position of the next expected one. The enter flag shuts out presses while one is
 * being handled, and it stays false after the last right one.
 */
#include "game/levels/scenarios/Scenario47.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/FishTap.h"

namespace game {

void Scenario47::TargetReached(int indexTag) {
    engine::log("indexTag = ", indexTag);
    if (!enter) return;
    enter = false;
    // A position outside the code counts as a wrong press. After 1 and 2, a press of 4 is compared
    // with code[2], which is 3, and fails.
    const bool expected = indexCount >= 0 && static_cast<std::size_t>(indexCount) < code.size() &&
                          code[static_cast<std::size_t>(indexCount)] == indexTag;
    if (!expected) {
        // The wrong press is not taken as the start of a new try: even if it was button 1, that
        // button has to be pressed again.
        raiseAllButtons();
        indexCount = 0;
        enter = true;
        return;
    }
    // The seventh right press makes the count 7 and falls through with enter still false.
    if (++indexCount < codeSize) {
        enter = true;
        return;
    }
    liftCup();
    CaseCompleted();
}

void Scenario47::raiseAllButtons() {
    for (const engine::Ref<FishTap>& button : itemToggles)
        if (FishTap* b = button.get()) b->PlayResetAnimation();
}

void Scenario47::liftCup() {
    if (finalAnimationStart) return;
    finalAnimationStart = true;
    engine::TweenManager::of(*this).localMoveY(cupTop, kCupLiftedLocalY, kCupLiftSeconds);
}

void Scenario47::reflect(engine::Reflect<Scenario47>& r) {
    r.base<ScenarioMain>();
    r.field("itemToggles", &Scenario47::itemToggles)
        .field("cupTop", &Scenario47::cupTop)
        .field("code", &Scenario47::code)
        .field("enter", &Scenario47::enter)
        .field("indexCount", &Scenario47::indexCount)
        .field("finalAnimationStart", &Scenario47::finalAnimationStart);
}

} // namespace game
