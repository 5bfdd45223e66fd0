/*
 * Tracks two separate preparations, the cable and the remote's battery, and lets a touch on the
 * remote finish the level once both flags are set. Shakes, target reports and the shelf's position
 * each feed their own state, and OnTargetHit brings the results together.
 */
#include "game/levels/scenarios/Scenario33.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario33::TargetReached(int indexTag) {
    engine::log("==> TargetReached Scenario33");
    if (indexTag == 0) pultOn = true;
}

void Scenario33::DoShakingAction() {
    ++shakeCount;
    if (!activateRotation) return;
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // The angle is counted from the start rather than added to the current one: shake 2 aims at 90
    // degrees, shake 4 at 180.
    const engine::Vec3 turned{0, 0, static_cast<float>(shakeCount) * kDegreesPerShake};
    if (shakeCount < kShakesToEmpty) {
        tweens.localRotate(clock, turned, kTurnSeconds);
        return;
    }
    // Cleared before the final turn, so further shakes only raise the count and cannot drop the
    // battery twice.
    activateRotation = false;
    tweens.sequence().append(tweens.localRotate(clock, turned, kTurnSeconds)).appendCallback(this, [this] {
        ShowCherry();
    });
}

void Scenario33::ShowCherry() {
    engine::SceneObject* battery = batary.get();
    const engine::SceneObject* c = clock.get();
    if (!battery || !c) return;
    // Placed before it is activated, so it first shows at the clock's position at the end of the
    // turn.
    battery->transform().setPosition(c->transform().position());
    battery->setActive(true);
}

void Scenario33::OnUpdateEnd() {
    // Checked every frame because the shelf's move is not reported here. An x of exactly -10
    // counts, -10.5 does not.
    if (const engine::SceneObject* s = shelf.get(); s && s->transform().position().x >= kShelfMovedX)
        isShelfMoved = true;
}

void Scenario33::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* unplugged = cableOff.get();
    // The name comes from the object itself, so it can be renamed in the scene without a change
    // here; the flag lets the cable be plugged in once.
    if (unplugged && hitInfoName == unplugged->name && !cableTvOn && isShelfMoved) {
        cableTvOn = true;
        setShown(cableOff, false);
        setShown(cableOn, true);
    } else if (hitInfoName == kRemoteName && pultOn && cableTvOn) {
        setShown(tvOn, true);
        CaseCompleted();
    }
}

void Scenario33::reflect(engine::Reflect<Scenario33>& r) {
    r.base<ScenarioMain>();
    r.field("tvOn", &Scenario33::tvOn)
        .field("cableOn", &Scenario33::cableOn)
        .field("cableOff", &Scenario33::cableOff)
        .field("shelf", &Scenario33::shelf)
        .field("clock", &Scenario33::clock)
        .field("batary", &Scenario33::batary)
        .field("pultOn", &Scenario33::pultOn)
        .field("cableTvOn", &Scenario33::cableTvOn)
        .field("isShelfMoved", &Scenario33::isShelfMoved)
        .field("shakeCount", &Scenario33::shakeCount)
        .field("activateRotation", &Scenario33::activateRotation);
    r.operation("ShowCherry", &Scenario33::ShowCherry);
}

} // namespace game
