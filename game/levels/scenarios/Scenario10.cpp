/*
 * Combines a per-frame watch with a touch handler. OnUpdateEnd records in isTowelMoved that the
 * towel has been far enough right, and turns the part while animObjOn holds. OnTargetHit reads the
 * first flag as its permission and clears the second to end the spin, then stops the mouse, swaps
 * the cat's look and solves the level.
 */
#include "game/levels/scenarios/Scenario10.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDraw.h"
#include "game/ambient/MouseRun.h"
#include "game/shared/Screens.h"

namespace game {

void Scenario10::OnUpdateEnd() {
    // The flag is only ever set here, so dragging the towel back over the button does not lock it
    // again; x exactly -3 counts as moved.
    if (const engine::SceneObject* t = towel.get(); t && t->transform().position().x >= kTowelMovedX)
        isTowelMoved = true;
    if (engine::SceneObject* part = animObj.get(); part && animObjOn)
        part->transform().rotate({0, 0, kTurnDegreesPerSecond * scene().time().deltaTime});
}

void Scenario10::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* button = wbutton.get();
    if (!button || hitInfoName != button->name || !isTowelMoved) return;
    animObjOn = false;
    if (MouseRun* mouse = mouseRun.get()) {
        mouse->playAnimation = false;
        mouse->MauseStopAnimation();
    }
    setShown(catOn, true);
    setShown(catOff, false);
    setShown(offButton, false);
    CaseCompleted();
}

void Scenario10::DestroyScenario() {
    // Also runs after a solved level, so MauseStopAnimation can be called twice on the same mouse.
    if (MouseRun* mouse = mouseRun.get()) mouse->MauseStopAnimation();
}

void Scenario10::declareDebugMarks(engine::DebugShapes& marks) const {
    marks.verticalLine(kTowelMovedX, engine::DebugDraw::kMarkColor,
                       "towel at x -3 or right frees the button");
}

void Scenario10::reflect(engine::Reflect<Scenario10>& r) {
    r.base<ScenarioMain>();
    r.field("animObjOn", &Scenario10::animObjOn)
        .field("isTowelMoved", &Scenario10::isTowelMoved)
        .field("towel", &Scenario10::towel)
        .field("offButton", &Scenario10::offButton)
        .field("animObj", &Scenario10::animObj)
        .field("wbutton", &Scenario10::wbutton)
        .field("mouseRun", &Scenario10::mouseRun)
        .field("catOn", &Scenario10::catOn)
        .field("catOff", &Scenario10::catOff);
}

} // namespace game
