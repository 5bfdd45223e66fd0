/*
 * Steps an object's local height by a fixed amount per update and turns it at two limits around
 * the position saved in start.
 */
#include "game/ambient/shipAnimation.h"

#include "engine/core/SceneObject.h"

namespace game {

namespace {

constexpr float kSwing = 0.1f;
constexpr float kStepPerFrame = 0.0005f;

}  // namespace

void shipAnimation::start() { shipPosStart = transform().localPosition(); }

void shipAnimation::update() {
    engine::Vec3 local = transform().localPosition();
    // Between the limits the direction is kept. From rest at 0, about 200 steps of 0.0005 reach
    // -0.1, where it turns upward.
    if (local.y >= shipPosStart.y + kSwing) {
        directionUp = false;
    } else if (local.y <= shipPosStart.y - kSwing) {
        directionUp = true;
    }
    local.y += directionUp ? kStepPerFrame : -kStepPerFrame;
    transform().setLocalPosition(local);
}

void shipAnimation::reflect(engine::Reflect<shipAnimation>& r) {
    r.field("directionUp", &shipAnimation::directionUp).field("shipPosStart", &shipAnimation::shipPosStart);
}

}  // namespace game
