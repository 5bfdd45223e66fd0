/*
 * Runs a delayed hint animation and, independently of it, the level's single goal. start()
 * schedules playTutorialAnimation by name; that method builds one tween sequence for the hand,
 * whose last step launches a separate fade-out. TargetReached waits for neither, so the level can
 * be solved before or during the gesture.
 */
#include "game/levels/scenarios/Scenario1.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

constexpr float kTutorialDelay = 0.5f;  // from the first frame to playTutorialAnimation
constexpr float kGestureDelay = 0.5f;   // start delay of the gesture sequence
constexpr float kFadeInSeconds = 0.5f;
constexpr float kJumpPower = 1.0f;
constexpr int kJumps = 1;
constexpr float kJumpSeconds = 1.4f;
constexpr float kFadeOutSeconds = 1.0f;

}  // namespace

void Scenario1::start() {
    // The string has to stay equal to the operation name registered in reflect.
    invoke("playTutorialAnimation", kTutorialDelay);
}

void Scenario1::TargetReached(int indexTag) {
    engine::log("==> TargetReached Scenario1");
    if (indexTag != 0) return;
    UpdateBowl();
    CaseCompleted();
}

void Scenario1::UpdateBowl() {
    if (engine::SceneObject* s = sousage.get()) s->setActive(true);
}

void Scenario1::playTutorialAnimation() {
    engine::SceneObject* hand = tutorialHand.get();
    if (!hand) return;
    hand->setActive(true);
    engine::Ref<engine::SpriteRenderer> sprite = hand->getComponent<engine::SpriteRenderer>();
    // Without an endPosHand the hand jumps on the spot, ending where it stands.
    const engine::Vec3 end = endPosHand ? endPosHand->transform().position() : hand->transform().position();

    auto& tweens = engine::TweenManager::of(*this);
    // Counted from start(), the fade-in begins at about 0.5 + 0.5 = 1 s, the jump runs from 1.5 to
    // 2.9 s, and the fade-out ends near 3.9 s.
    tweens.sequence()
        .append(tweens.fade(sprite.get(), &engine::SpriteRenderer::color, 1.0f, kFadeInSeconds))
        .append(tweens.jump(tutorialHand, end, kJumpPower, kJumps, kJumpSeconds))
        .appendCallback(this,
                        [this, sprite] {
                            // The callback holds its own copy of the sprite reference, because it
                            // runs long after this method has returned.
                            engine::TweenManager::of(*this).fade(sprite.get(), &engine::SpriteRenderer::color,
                                                                 0.0f, kFadeOutSeconds);
                        })
        .setDelay(kGestureDelay);
}

void Scenario1::reflect(engine::Reflect<Scenario1>& r) {
    r.base<ScenarioMain>();
    r.field("sousage", &Scenario1::sousage)
        .field("tutorialHand", &Scenario1::tutorialHand)
        .field("endPosHand", &Scenario1::endPosHand);
    r.operation("playTutorialAnimation", &Scenario1::playTutorialAnimation);
    r.operation("UpdateBowl", &Scenario1::UpdateBowl);
}

}  // namespace game
