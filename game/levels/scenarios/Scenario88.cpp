/*
 * Opening the two doors unlocks a timed hold that solves the level. OnTargetHit sets a flag for
 * each door, in either order, and starts the hold when both are set. OnUpdateEnd then adds up
 * frame time in nextTime until it reaches interval, unless OnTouchPhaseEnd clears it first.
 * tapDone stops the counting after success, so the level is completed from here once.
 */
#include "game/levels/scenarios/Scenario88.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {
namespace {

bool isNamed(const engine::Ref<engine::SceneObject>& object, const std::string& name) {
    // An empty reference matches no name, so a scene object that is not set simply drops out of
    // the hit tests.
    const engine::SceneObject* o = object.get();
    return o && o->name == name;
}

} // namespace

void Scenario88::TargetReached(int indexTag) {
    if (indexTag == 0) {
        setShown(hoseUse, true);
        setShown(waterOnFlor, true);
        setShown(mouse, false);
    } else if (indexTag == 1) {
        setShown(waterMellowIn, true);
        setShown(mouse, false);
    }
}

void Scenario88::OnTargetHit(const std::string& hitInfoName) {
    if (isNamed(mouse, hitInfoName)) setShown(mouse, false);
    if (isNamed(fridgeClose, hitInfoName)) {
        setShown(fridgeOpen, true);
        setShown(fridgeClose, false);
        setShown(waterMellow, true);
        secondStep = true;
    }
    if (isNamed(dwClose, hitInfoName)) {
        setShown(dwOpen, true);
        setShown(dwClose, false);
        setShown(hose, true);
        firstStep = true;
    } else if (!firstStep) {
        // A hit on anything but the closed dishwasher gets past this point only when the
        // dishwasher is already open, which is why the tap test below checks secondStep alone.
        return;
    }
    if (secondStep && hitInfoName == kTapName) tapINProccess = true;
}

void Scenario88::OnTouchPhaseEnd() {
    tapINProccess = false;
    // Holds do not add up: with an interval of 1, two holds of 0.6 s each start again from 0 and
    // neither is enough.
    nextTime = 0;
    if (!firstStep && !secondStep) setShown(mouse, true);
}

void Scenario88::OnUpdateEnd() {
    if (tapDone || !tapINProccess) return;
    nextTime += scene().time().deltaTime;
    // With frames of 0.25 s and an interval of 1, nextTime reads 0.25, 0.5 and 0.75 and returns;
    // on the fourth frame it reads 1.0 and goes on.
    if (nextTime < interval) return;
    tapDone = true;
    finalStep = true;
    setShown(fontain, true);
    engine::SceneObject* m = mouse.get();
    // The mouse may have been hidden by a touch or a drop, so it is activated as well as moved. If
    // it or the marker is not set, this step is skipped and the level still completes.
    if (const engine::SceneObject* place = newMousePos.get(); m && place) {
        m->transform().setPosition(place->transform().position());
        m->setActive(true);
    }
    CaseCompleted();
}

void Scenario88::reflect(engine::Reflect<Scenario88>& r) {
    r.base<ScenarioMain>();
    r.field("mouse", &Scenario88::mouse)
        .field("newMousePos", &Scenario88::newMousePos)
        .field("waterMellow", &Scenario88::waterMellow)
        .field("waterMellowIn", &Scenario88::waterMellowIn)
        .field("hose", &Scenario88::hose)
        .field("hoseUse", &Scenario88::hoseUse)
        .field("fridgeOpen", &Scenario88::fridgeOpen)
        .field("fridgeClose", &Scenario88::fridgeClose)
        .field("dwClose", &Scenario88::dwClose)
        .field("dwOpen", &Scenario88::dwOpen)
        .field("waterOnFlor", &Scenario88::waterOnFlor)
        .field("fontain", &Scenario88::fontain)
        .field("tapDone", &Scenario88::tapDone)
        .field("tapINProccess", &Scenario88::tapINProccess)
        .field("interval", &Scenario88::interval)
        .field("nextTime", &Scenario88::nextTime)
        .field("firstStep", &Scenario88::firstStep)
        .field("secondStep", &Scenario88::secondStep)
        .field("finalStep", &Scenario88::finalStep);
}

} // namespace game
