/*
 * Collects two independent steps from touches and plays the ending when both are in. OnTargetHit
 * changes the scene and sets firstStep or secondStep; OnUpdateEnd polls the two flags, so neither
 * step needs to know about the other. finalStarted_ then limits the ending to one run, and its
 * water fade leads to CaseCompleted.
 */
#include "game/levels/scenarios/Scenario11.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {
namespace {

engine::SpriteRenderer* spriteOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.get();
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}

} // namespace

void Scenario11::OnTargetHit(const std::string& hitInfoName) {
    // The door is matched by its object's own name, so renaming the object in the scene keeps
    // working, while the valve below depends on the constant kValveName.
    if (const engine::SceneObject* door = doorClose.get(); door && hitInfoName == door->name && !secondStep) {
        setShown(doorOpen, true);
        setShown(doorClose, false);
        secondStep = true;
    }
    if (hitInfoName == kValveName && !firstStep) {
        setShown(waterSteam, false);
        firstStep = true;
    }
}

void Scenario11::OnUpdateEnd() {
    // Both step flags stay true after the ending begins, so without finalStarted_ every later
    // frame would start it again.
    if (finalStarted_ || !firstStep || !secondStep) return;
    finalStarted_ = true;
    playFinalAnimation();
}

void Scenario11::playFinalAnimation() {
    auto& tweens = engine::TweenManager::of(*this);
    setShown(water3, true);
    // The level is solved when this 1 s fade ends; the wind tweens below are not waited for.
    tweens.sequence()
        .append(tweens.fade(spriteOf(water3), &engine::SpriteRenderer::color, 1.0f, kWaterFadeSeconds))
        .appendCallback(this, [this] { CaseCompleted(); });
    setShown(wind, true);
    // The drift lasts 10 s but the fade only 2 s, so the gust is transparent long before it
    // arrives. Only `wind` is moved here; the other two just fade, at 1.7 and 1.2 s.
    tweens.localMoveX(wind, kWindDriftX, kWindDriftSeconds);
    tweens.fade(spriteOf(wind), &engine::SpriteRenderer::color, 0.0f, kWindFadeSeconds);
    tweens.fade(spriteOf(wind1), &engine::SpriteRenderer::color, 0.0f, kWind1FadeSeconds);
    tweens.fade(spriteOf(wind2), &engine::SpriteRenderer::color, 0.0f, kWind2FadeSeconds);
}

void Scenario11::reflect(engine::Reflect<Scenario11>& r) {
    r.base<ScenarioMain>();
    r.field("waterSteam", &Scenario11::waterSteam)
        .field("water3", &Scenario11::water3)
        .field("doorOpen", &Scenario11::doorOpen)
        .field("doorClose", &Scenario11::doorClose)
        .field("wind", &Scenario11::wind)
        .field("wind1", &Scenario11::wind1)
        .field("wind2", &Scenario11::wind2)
        .field("firstStep", &Scenario11::firstStep)
        .field("secondStep", &Scenario11::secondStep);
}

} // namespace game
