/*
 * Moves the jar's lid through three stages held in two flags: on the jar, attached to the opener,
 * and pulled away with the flies sent in. Target reports attach the lid and put it back, while a
 * per-frame check of the opener's height triggers the middle stage.
 */
#include "game/levels/scenarios/Scenario35.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ambient/Fly.h"

namespace game {

namespace {

// The opener must leave this band of heights (bounds excluded) before the flies go into the jar.
constexpr float kPulledAboveY = 1.0f;
constexpr float kPulledBelowY = -2.0f;

}  // namespace

void Scenario35::start() {
    // Taken before the lid can be dragged off, since TargetReached later puts it back exactly
    // here.
    if (engine::SceneObject* cap = capMain.get()) startPosCap = cap->transform().position();
}

void Scenario35::TargetReached(int indexTag) {
    engine::log("==> TargetReached Scenario35");
    engine::SceneObject* cap = capMain.get();
    if (!cap) return;
    if (indexTag == 0 && !isTriggered) {
        // Parenting makes the lid follow the opener without any per-frame code.
        if (engine::SceneObject* o = opener.get()) cap->transform().setParent(&o->transform(), true);
        isTriggered = true;
    } else if (indexTag == 1 && isTriggered) {
        // Detaches the lid from the opener first, so that later drags no longer carry it; then it
        // snaps to its stored place.
        cap->transform().setParent(&transform(), true);
        cap->transform().setPosition(startPosCap);
        CaseCompleted();
    }
}

bool Scenario35::openerPulledAway() const {
    const engine::SceneObject* o = opener.get();
    if (!o) return false;
    const float y = o->transform().position().y;
    // Heights of exactly 1 or -2 do not count: 1.1 is pulled away, 0.9 is not.
    return y > kPulledAboveY || y < kPulledBelowY;
}

void Scenario35::OnUpdateEnd() {
    // isDone keeps the flies from being sent again on later frames, even if the opener re-enters
    // the band and leaves it once more.
    if (!isTriggered || isDone || !openerPulledAway()) return;
    isDone = true;
    for (const engine::Ref<Fly>* fly : {&fly1, &fly2, &fly3})
        if (Fly* f = fly->get()) f->FlyToJar();
    if (engine::SceneObject* place = finalTriger.get()) place->setActive(true);
}

void Scenario35::reflect(engine::Reflect<Scenario35>& r) {
    r.base<ScenarioMain>();
    r.field("capMain", &Scenario35::capMain)
        .field("opener", &Scenario35::opener)
        .field("finalTriger", &Scenario35::finalTriger)
        .field("fly1", &Scenario35::fly1)
        .field("fly2", &Scenario35::fly2)
        .field("fly3", &Scenario35::fly3)
        .field("isTriggered", &Scenario35::isTriggered)
        .field("isDone", &Scenario35::isDone)
        .field("startPosCap", &Scenario35::startPosCap);
}

}  // namespace game
