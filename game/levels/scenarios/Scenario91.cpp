/*
 * The mouth is a two-state machine held in open. While it is shut, TargetReached accepts only the
 * sausage; while it is open, it accepts the broccoli and the two cheese reports. OnUpdateEnd shuts
 * it when its time runs out. After a cheese report or a timeout the detectors are reset through
 * rearmAll, ready for another try.
 */
#include "game/levels/scenarios/Scenario91.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/levels/framework/CollisionDetectionObj.h"
#include "game/levels/framework/TouchDrag.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

// These values must match the indexes the detectors in the scene report.
constexpr int kSausage = 0;
constexpr int kBroccoli = 1;
constexpr int kCheeseAtMouth = 3;
constexpr int kCheeseOnPlate = 5;

} // namespace

void Scenario91::start() {
    if (const engine::SceneObject* cheese = Cheese.get()) startChees = cheese->transform().position();
}

void Scenario91::openMouth() {
    setShown(mouseHeadClose, false);
    setShown(mouseHeadOpen, true);
}

void Scenario91::shutMouth() {
    setShown(mouseHeadOpen, false);
    setShown(mouseHeadClose, true);
}

void Scenario91::rearmAll() {
    for (const engine::Ref<CollisionDetectionObj>* detector :
         {&cdoCheese, &cdoCheeseSecond, &cdoSousage, &cdoBrocolly})
        if (CollisionDetectionObj* d = detector->get()) d->ResetTriger();
}

void Scenario91::putCheeseBack() {
    engine::SceneObject* cheese = Cheese.get();
    // start() records no position when the cheese is not set, so returning here also keeps an
    // unrecorded startChees from being used.
    if (!cheese) return;
    cheese->setActive(false);
    cheese->setActive(true);
    // Taken away from the finger: the cheese stays back until it is touched anew.
    if (TouchDrag* drag = cheese->getComponent<TouchDrag>()) drag->StopDragAction();
    cheese->transform().setPosition(startChees);
}

void Scenario91::TargetReached(int indexTag) {
    if (!open) {
        // Broccoli or cheese offered to a shut mouth ends here and has no effect.
        if (indexTag != kSausage) return;
        openMouth();
        // The sausage's detector is the one that has just reported, so it alone is reset. Should
        // it report again while the mouth is open, the switch below ignores it.
        if (CollisionDetectionObj* sausage = cdoSousage.get()) sausage->ResetTriger();
        open = true;
        return;
    }
    switch (indexTag) {
    case kBroccoli:
        setShown(Brocolly, false);
        shutMouth();
        CaseCompleted();
        break;
    case kCheeseAtMouth:
        shutMouth();
        rearmAll();
        open = false;
        break;
    case kCheeseOnPlate:
        shutMouth();
        putCheeseBack();
        rearmAll();
        open = false;
        break;
    default:
        break;
    }
}

void Scenario91::OnUpdateEnd() {
    if (!open) return;
    // Only open frames count, and only the timeout below clears the sum. If cheese shuts the mouth
    // after 1.0 s, the next opening starts from 1.0 and, with an interval of 1.5, lasts 0.5 s.
    nextTime += scene().time().deltaTime;
    if (nextTime < interval) return;
    open = false;
    nextTime = 0;
    shutMouth();
    rearmAll();
}

void Scenario91::reflect(engine::Reflect<Scenario91>& r) {
    r.base<ScenarioMain>();
    r.field("mouseHeadClose", &Scenario91::mouseHeadClose)
        .field("mouseHeadOpen", &Scenario91::mouseHeadOpen)
        .field("Brocolly", &Scenario91::Brocolly)
        .field("Cheese", &Scenario91::Cheese)
        .field("cdoBrocolly", &Scenario91::cdoBrocolly)
        .field("cdoCheese", &Scenario91::cdoCheese)
        .field("cdoCheeseSecond", &Scenario91::cdoCheeseSecond)
        .field("cdoSousage", &Scenario91::cdoSousage)
        .field("open", &Scenario91::open)
        .field("interval", &Scenario91::interval)
        .field("nextTime", &Scenario91::nextTime)
        .field("startChees", &Scenario91::startChees);
}

} // namespace game
