/*
 * A hold lasts from OnTargetHit to OnTouchPhaseEnd, and OnUpdateEnd works only in between. Held
 * time and column height advance separately, one by frame time and one by frame count.
 */
#include "game/levels/scenarios/Scenario63.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

void Scenario63::AfterStart() {
    // Must be read before the first hold moves the column, since every reset returns to this
    // value.
    if (const engine::SceneObject* column = temperature.get()) startY = column->transform().localPosition().y;
}

void Scenario63::OnTargetHit(const std::string& hitInfoName) {
    if (hitInfoName == kHoldName) tapINProccess = true;
}

void Scenario63::OnUpdateEnd() {
    if (tapDone || !tapINProccess) return;
    nextTime += scene().time().deltaTime;
    // The test precedes the step, so the column can pass the maximum slightly. At 60 frames a
    // second, 2 seconds give about 120 steps, from 0.1 to roughly 1.06, so the level is solved
    // before the column is full.
    if (currentTemp < kMaxTemp) {
        currentTemp += kStepPerFrame;
        if (engine::SceneObject* column = temperature.get()) {
            engine::Transform& t = column->transform();
            t.setLocalScale({1, currentTemp, 1});
            engine::Vec3 p = t.localPosition();
            p.y += kStepPerFrame;
            t.setLocalPosition(p);
        }
    }
    if (nextTime >= interval) {
        tapDone = true;
        CaseCompleted();
    }
}

void Scenario63::OnTouchPhaseEnd() {
    tapINProccess = false;
    nextTime = 0;
    // A solved level keeps its raised column.
    if (tapDone) return;
    currentTemp = kRestTemp;
    if (engine::SceneObject* column = temperature.get()) {
        engine::Transform& t = column->transform();
        t.setLocalScale({1, kRestTemp, 1});
        engine::Vec3 p = t.localPosition();
        p.y = startY;
        t.setLocalPosition(p);
    }
}

void Scenario63::reflect(engine::Reflect<Scenario63>& r) {
    r.base<ScenarioMain>();
    r.field("temperature", &Scenario63::temperature)
        .field("tapDone", &Scenario63::tapDone)
        .field("tapINProccess", &Scenario63::tapINProccess)
        .field("interval", &Scenario63::interval)
        .field("nextTime", &Scenario63::nextTime)
        .field("currentTemp", &Scenario63::currentTemp)
        .field("startY", &Scenario63::startY);
}

} // namespace game
