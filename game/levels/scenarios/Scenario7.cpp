/*
 * Flags open the stages in turn: TargetReached sets stepOne, which lets StepClicked start the fan,
 * and OnUpdateEnd then times the delay before handing each frame to PlayShipMoveAnimation. Nothing
 * here clears these flags, so the blades go on turning after the ship arrives.
 */
#include "game/levels/scenarios/Scenario7.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

constexpr float kBladeDegreesPerSecond = 720.0f;
constexpr float kShipStepPerFrame = 0.05f;  // a fixed step: the ship's speed follows the frame rate
constexpr float kShipArrivalX = 3.0f;

}  // namespace

void Scenario7::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached Scenario7");
    setShown(lentaOn, true);
    stepOne = true;
}

void Scenario7::OnTargetHit(const std::string& hitInfoName) {
    StepClicked(hitInfoName);
}

void Scenario7::StepClicked(const std::string& name) {
    // Repeated taps on a running fan set the same state again and leave the delay timer alone.
    if (name != tag1 || !stepOne) return;
    engine::log(name);
    setShown(fanBtnOn, true);
    setShown(fanBtnOff, false);
    fanOnRotation = true;
}

void Scenario7::OnUpdateEnd() {
    if (!fanOnRotation) return;
    const float dt = scene().time().deltaTime;
    // Scaled by frame time, unlike the ship's step: 12 degrees a frame at 60 frames a second.
    if (engine::SceneObject* blades = fanBlades.get())
        blades->transform().rotate({0, 0, kBladeDegreesPerSecond * dt});
    if (shipDelay) {
        PlayShipMoveAnimation();
        return;
    }
    nextTime += dt;
    // The ship first moves on the frame after this one, because the drive branch above has already
    // been passed.
    if (nextTime >= interval) {
        shipDelay = true;
        nextTime = 0;
    }
}

void Scenario7::PlayShipMoveAnimation() {
    engine::SceneObject* s = ship.get();
    if (!s) return;
    engine::Transform& t = s->transform();
    // Movement stops once arrived, but the position test below still runs.
    if (!shipArrived) {
        engine::Vec3 p = t.localPosition();
        p.x += kShipStepPerFrame;
        t.setLocalPosition(p);
        setShown(ship_on, true);
        setShown(ship_off, false);
    }
    // Tested after the step, so the ship may stop slightly beyond the limit: from 2.97 it moves to
    // 3.02 and halts there.
    if (t.localPosition().x >= kShipArrivalX) {
        shipArrived = true;
        CaseCompleted();
    }
}

void Scenario7::reflect(engine::Reflect<Scenario7>& r) {
    r.base<ScenarioMain>();
    r.field("ship", &Scenario7::ship)
        .field("ship_on", &Scenario7::ship_on)
        .field("ship_off", &Scenario7::ship_off)
        .field("fanBtnOn", &Scenario7::fanBtnOn)
        .field("fanBtnOff", &Scenario7::fanBtnOff)
        .field("fanBlades", &Scenario7::fanBlades)
        .field("lentaOn", &Scenario7::lentaOn)
        .field("stepOne", &Scenario7::stepOne)
        .field("fanOnRotation", &Scenario7::fanOnRotation)
        .field("shipArrived", &Scenario7::shipArrived)
        .field("shipDelay", &Scenario7::shipDelay)
        .field("interval", &Scenario7::interval)
        .field("nextTime", &Scenario7::nextTime);
    r.operation("PlayShipMoveAnimation", &Scenario7::PlayShipMoveAnimation);
}

}  // namespace game
