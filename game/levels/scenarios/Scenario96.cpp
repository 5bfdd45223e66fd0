/*
 * Turns a two-second hold on one object into a button, and a tap on that button into a second
 * object and a solved level. The touch callbacks set and clear the hold flag; the frame callback
 * does the timing.
 */
#include "game/levels/scenarios/Scenario96.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario96::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* button = copyBtn.get();
    if (button && hitInfoName == button->name && !copyTap) {
        copyTap = true;
        setShown(cat2, true);
        CaseCompleted();
    }
    if (hitInfoName == kCatName) tapINProccess = true;
}

void Scenario96::OnTouchPhaseEnd() {
    tapINProccess = false;
    nextTime = 0;
}

void Scenario96::OnUpdateEnd() {
    // tapDone latches, so the button is brought out once. With frames of 0.5 s, nextTime reaches 2
    // on the fourth, which is no longer below interval.
    if (tapDone || !tapINProccess) return;
    nextTime += scene().time().deltaTime;
    if (nextTime < interval) return;
    tapDone = true;
    setShown(copyBtn, true);
}

void Scenario96::reflect(engine::Reflect<Scenario96>& r) {
    r.base<ScenarioMain>();
    r.field("cat2", &Scenario96::cat2)
        .field("copyBtn", &Scenario96::copyBtn)
        .field("tapDone", &Scenario96::tapDone)
        .field("tapINProccess", &Scenario96::tapINProccess)
        .field("copyTap", &Scenario96::copyTap)
        .field("interval", &Scenario96::interval)
        .field("nextTime", &Scenario96::nextTime);
}

} // namespace game
