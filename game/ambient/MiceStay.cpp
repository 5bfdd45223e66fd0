#include "game/ambient/MiceStay.h"

#include "engine/core/Scene.h"

namespace game {

namespace {

constexpr float kDegreesPerSecond = 30;
constexpr float kTurnBound = 0.1f;  // on the z of the world rotation quaternion

}  // namespace

void MiceStay::update() {
    if (!shakeHand) return;
    engine::SceneObject* h = hand.get();
    if (!h) return;
    engine::Transform& t = h->transform();
    const float z = t.rotation().z;
    if (z > kTurnBound) goForward = false;
    if (z < -kTurnBound) goForward = true;
    const float step = kDegreesPerSecond * scene().time().deltaTime;
    // A turn about the world's view axis through the hand's own position: only its rotation changes.
    t.setRotation(engine::Quat::euler(0, 0, goForward ? step : -step) * t.rotation());
}

void MiceStay::reflect(engine::Reflect<MiceStay>& r) {
    r.field("hand", &MiceStay::hand).field("shakeHand", &MiceStay::shakeHand).field("goForward", &MiceStay::goForward);
}

}  // namespace game
