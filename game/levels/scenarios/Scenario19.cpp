/*
 * Runs a chain of steps in which each flag unlocks the next: magnet, key, lock, turns, departure.
 * `TargetReached` handles the dragged items, then `OnTargetHit` advances `keyTap` once the key is
 * in the lock. `OnUpdateEnd` watches for the last turn and hands over to `playTrainAnim`. An item
 * that arrives before its turn changes nothing.
 */
#include "game/levels/scenarios/Scenario19.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/Fish.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario19::TargetReached(int indexTag) {
    engine::log("==> TargetReached Scenario19");
    if (indexTag == 0 && !isTriggeredMagnito) {
        setShown(rodOn, true);
        setShown(rodOff, false);
        isTriggeredMagnito = true;
    } else if (indexTag == 1 && isTriggeredMagnito && !isTriggeredKey) {
        if (engine::SpriteRenderer* k = key.get()) {
            if (engine::SceneObject* hook = rodHook.get()) k->transform().setParent(&hook->transform(), true);
            k->color = engine::Color::white();
        }
        // Set even when `key` or `rodHook` is unset, so the chain can still go on to the lock.
        isTriggeredKey = true;
    } else if (indexTag == 2 && isTriggeredKey) {
        setShown(rodOn, false);
        setShownAt(keysTrain, 0, true);
        isTriggeredTrain = true;
    }
}

void Scenario19::OnTargetHit(const std::string& hitInfoName) {
    // The last turn is the third: a touch on the fully turned key steps past no authored look.
    if (!isTriggeredTrain || keyTap >= kTurns || static_cast<std::size_t>(keyTap) >= keysTrain.size()) return;
    const engine::SceneObject* shown = keysTrain[static_cast<std::size_t>(keyTap)].get();
    // Only the look now on show accepts the touch: at `keyTap` 0 it must be entry 0, after which
    // `keyTap` is 1, entry 0 hides and entry 1 shows.
    if (!shown || hitInfoName != shown->name) return;
    ++keyTap;
    setShownAt(keysTrain, keyTap - 1, false);
    setShownAt(keysTrain, keyTap, true);
}

void Scenario19::OnUpdateEnd() {
    if (keyTap != kTurns) return;
    setShownAt(keysTrain, kTurns - 1, false);
    setShownAt(keysTrain, kTurns, true);
    CaseCompleted();
    playTrainAnim();
}

void Scenario19::playTrainAnim() {
    // `OnUpdateEnd` calls this again on later frames; without the flag each call would start a new
    // 10 s move.
    if (finalAnimationStart) return;
    finalAnimationStart = true;
    if (Fish* f = fish.get()) f->stopAnimation();
    engine::TweenManager::of(*this).localMoveX(train, kTrainGoneLocalX, kTrainSeconds);
}

void Scenario19::DestroyScenario() {
    // The player may leave before the train has started, when `playTrainAnim` has not yet stopped
    // the fish.
    if (Fish* f = fish.get()) f->stopAnimation();
}

void Scenario19::reflect(engine::Reflect<Scenario19>& r) {
    r.base<ScenarioMain>();
    r.field("isTriggeredMagnito", &Scenario19::isTriggeredMagnito)
        .field("isTriggeredKey", &Scenario19::isTriggeredKey)
        .field("isTriggeredTrain", &Scenario19::isTriggeredTrain)
        .field("train", &Scenario19::train)
        .field("rodOff", &Scenario19::rodOff)
        .field("rodOn", &Scenario19::rodOn)
        .field("rodHook", &Scenario19::rodHook)
        .field("key", &Scenario19::key)
        .field("keysTrain", &Scenario19::keysTrain)
        .field("fish", &Scenario19::fish)
        .field("finalAnimationStart", &Scenario19::finalAnimationStart)
        .field("keyTap", &Scenario19::keyTap);
    r.operation("playTrainAnim", &Scenario19::playTrainAnim);
}

} // namespace game
