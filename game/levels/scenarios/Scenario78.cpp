/*
 * Target reports raise flags and show objects, and the per-frame OnUpdateEnd acts on those flags,
 * so the two steps may come in either order. Neither firstStep nor secondStep is lowered again in
 * this code, which keeps the wheel turning after completion. setMouseRunning serves both the still
 * start and the running step.
 */
#include "game/levels/scenarios/Scenario78.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ambient/MouseRun.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario78::start() {
    setMouseRunning(false);
}

void Scenario78::TargetReached(int indexTag) {
    switch (indexTag) {
    case 2:
        setMouseRunning(true);
        secondStep = true;
        break;
    case 1:
        setShown(mouse, true);
        break;
    case 0:
        setShown(wireOn, true);
        firstStep = true;
        break;
    default:
        break;
    }
}

void Scenario78::OnUpdateEnd() {
    // Scaling by deltaTime keeps the speed independent of the frame rate: a frame of 0.05 s turns
    // the wheel -720 * 0.05 = -36 degrees.
    if (engine::SceneObject* w = wheel.get(); w && secondStep)
        w->transform().rotate({0, 0, kWheelDegreesPerSecond * scene().time().deltaTime});
    if (firstStep && secondStep && !completed_) {
        completed_ = true;
        setShown(like, true);
        CaseCompleted();
    }
}

void Scenario78::setMouseRunning(bool running) const {
    const engine::SceneObject* m = mouse.get();
    if (MouseRun* run = m ? m->getComponent<MouseRun>() : nullptr) run->playAnimation = running;
}

void Scenario78::reflect(engine::Reflect<Scenario78>& r) {
    r.base<ScenarioMain>();
    r.field("wheel", &Scenario78::wheel)
        .field("mouse", &Scenario78::mouse)
        .field("wireOn", &Scenario78::wireOn)
        .field("like", &Scenario78::like)
        .field("firstStep", &Scenario78::firstStep)
        .field("secondStep", &Scenario78::secondStep);
}

} // namespace game
