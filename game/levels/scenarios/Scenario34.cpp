/*
 * Runs a cycle of pumping, dragging and tying, with activeBallon naming the balloon in play and
 * ballonActive telling whether it is out. Pump presses lead to a delayed count, which brings out
 * the balloon; then either a target report ties it or the end of the touch lets it escape. Tying
 * moves on to the next balloon, while an escape leaves the index as it is, so the same balloon
 * returns.
 */
#include "game/levels/scenarios/Scenario34.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {
namespace {

// Gives null for a negative index, one past the end or an empty reference, so callers use it as
// their range check.
engine::SceneObject* entry(const std::vector<engine::Ref<engine::SceneObject>>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

} // namespace

void Scenario34::start() {
    // Must be read before the first escape, which moves ballonUp away from this spot.
    if (const engine::SceneObject* up = ballonUp.get()) startBallonPos = up->transform().position();
}

void Scenario34::OnTargetHit(const std::string& hitInfoName) {
    if (const engine::SceneObject* handle = pump.get(); handle && hitInfoName == handle->name)
        playPumpAction();
}

void Scenario34::playPumpAction() {
    // Every balloon of the level is tied: more pumping has nothing to bring out.
    if (!entry(activeBallons, activeBallon)) return;
    engine::TweenManager::of(*this).localMoveY(pump, kPumpDownY, kPumpDownSeconds);
    invoke("goNextBallon", kPumpDownSeconds);
}

void Scenario34::goNextBallon() {
    // Pumps 1 and 2 show rubber states 1 and 2. The third resets the count first, so state 0 shows
    // beside the full balloon.
    if (++pumpCount == kPumpsPerBalloon) {
        if (!ballonActive) setShownAt(activeBallons, activeBallon, true);
        ballonActive = true;
        pumpCount = 0;
    }
    showOnly(ballonStates, pumpCount);
    engine::TweenManager::of(*this).localMoveY(pump, kPumpUpY, kPumpUpSeconds);
}

void Scenario34::OnTouchPhaseEnd() {
    if (!ballonActive) return;
    // Cleared at once so that one balloon escapes once. A tied balloon has already cleared it in
    // TargetReached and does not escape.
    ballonActive = false;
    engine::SceneObject* waiting = entry(activeBallons, activeBallon);
    engine::SceneObject* up = ballonUp.get();
    if (!waiting) return;
    if (up) {
        // Copies the release position before the waiting balloon is put back below.
        up->transform().setPosition(waiting->transform().position());
        up->setActive(true);
        engine::TweenManager::of(*this).moveY(ballonUp, kEscapeY, kEscapeSeconds);
    }
    waiting->setActive(false);
    waiting->transform().setPosition(startBallonPos);
}

void Scenario34::TargetReached(int indexTag) {
    ballonActive = false;
    if (!entry(activeBallons, indexTag)) return;
    setShownAt(activeBallons, indexTag, false);
    setShownAt(aims, indexTag, false);
    setShownAt(boxBallons, indexTag, true);
    ++activeBallon;
    // The equality holds at the fourth balloon only, so the flight starts once. Completion comes
    // after 0.5 s, while the 2.2 s flight is still running.
    if (++activeBallonBox == kBalloonsToFly) {
        engine::TweenManager::of(*this).localMoveY(box, kBoxFlyY, kBoxFlySeconds);
        invoke("CaseCompleted", kCompleteDelay);
    }
}

void Scenario34::reflect(engine::Reflect<Scenario34>& r) {
    r.base<ScenarioMain>();
    r.field("pump", &Scenario34::pump)
        .field("box", &Scenario34::box)
        .field("ballonUp", &Scenario34::ballonUp)
        .field("ballonStates", &Scenario34::ballonStates)
        .field("activeBallons", &Scenario34::activeBallons)
        .field("boxBallons", &Scenario34::boxBallons)
        .field("aims", &Scenario34::aims)
        .field("pumpCount", &Scenario34::pumpCount)
        .field("activeBallon", &Scenario34::activeBallon)
        .field("activeBallonBox", &Scenario34::activeBallonBox)
        .field("ballonActive", &Scenario34::ballonActive)
        .field("startBallonPos", &Scenario34::startBallonPos);
    r.operation("goNextBallon", &Scenario34::goNextBallon);
}

} // namespace game
