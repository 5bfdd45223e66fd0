/*
 * Watches the sun's height each frame and, once it is low enough, hands over to an animation that
 * ends the level. isPassed separates the two phases. The sun's fall and the sky's fade run side by
 * side, and the end of the fade is what calls CaseCompleted.
 */
#include "game/levels/scenarios/Scenario101.h"

#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Screens.h"

namespace game {

void Scenario101::OnUpdateEnd() {
    const engine::SceneObject* s = sun.get();
    if (!s || isPassed || s->transform().position().y > kSunsetY) return;
    // Set before the animation starts, because the sun stays below the threshold on the following
    // frames and would otherwise restart it each time.
    isPassed = true;
    playFinalAnimation();
}

void Scenario101::playFinalAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.moveY(sun, kSunFinalY, kFinalSeconds);
    setShown(skyBack, true);
    engine::SceneObject* backdrop = skyBack.get();
    engine::Renderer* sky = backdrop ? backdrop->getComponent<engine::Renderer>() : nullptr;
    // The sequence holds only the fade; the sun's tween is outside it but lasts the same 2 s, so
    // both end together.
    tweens.sequence()
        .append(tweens.fade(sky, &engine::Renderer::color, 1.0f, kFinalSeconds))
        .appendCallback(this, [this] { CaseCompleted(); });
}

void Scenario101::declareDebugMarks(engine::DebugShapes& marks) const {
    marks.horizontalLine(kSunsetY, engine::DebugDraw::kMarkColor, "the sun at y -3 or lower sets");
}

void Scenario101::reflect(engine::Reflect<Scenario101>& r) {
    r.base<ScenarioMain>();
    r.field("sun", &Scenario101::sun)
        .field("skyBack", &Scenario101::skyBack)
        .field("isPassed", &Scenario101::isPassed);
    r.operation("playFinalAnimation", &Scenario101::playFinalAnimation);
}

} // namespace game
