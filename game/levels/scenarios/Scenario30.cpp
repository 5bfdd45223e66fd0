/*
 * Counts shakes to turn the jar, then releases the cherry through a tween callback, and gathers
 * fruit reports until three goal flags are set. The cherry's report depends on the shaking part
 * through activateRotation, while the other two fruits can be placed at any time.
 */
#include "game/levels/scenarios/Scenario30.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Screens.h"

namespace game {
namespace {

// Puts `fruit` under `place`, keeping where it is in the world.
void settle(const engine::Ref<engine::SceneObject>& fruit, const engine::Ref<engine::SceneObject>& place) {
    engine::SceneObject* f = fruit.get();
    engine::SceneObject* p = place.get();
    if (f && p) f->transform().setParent(&p->transform(), true);
}

} // namespace

void Scenario30::DoShakingAction() {
    // Counted even after the jar has opened; only the turning stops then.
    ++shakeCount;
    if (!activateRotation) return;
    // The angle is the total from the start, not an increment: the third shake aims at 135
    // degrees, the fourth at 180.
    const float degrees = static_cast<float>(shakeCount) * kDegreesPerShake;
    if (shakeCount < kShakesToOpen) {
        turnJar(degrees);
        return;
    }
    // Cleared before the last turn begins, so a shake during that turn cannot start a second
    // sequence.
    activateRotation = false;
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.sequence()
        .append(tweens.localRotate(jar, {0, 0, degrees}, kTurnSeconds))
        .appendCallback(this, [this] { ShowCherry(); });
}

void Scenario30::turnJar(float degrees) const {
    engine::TweenManager::of(*this).localRotate(jar, {0, 0, degrees}, kTurnSeconds);
}

void Scenario30::ShowCherry() {
    engine::SceneObject* c = cherry.get();
    const engine::SceneObject* j = jar.get();
    if (!c || !j) return;
    // Read when the turn has ended, so the cherry appears where the jar has been dragged by then.
    c->transform().setPosition(j->transform().position());
    c->setActive(true);
}

void Scenario30::TargetReached(int indexTag) {
    // The goal flag makes a repeated report leave the fruit alone, and a cherry report is ignored
    // while the jar still turns on shakes.
    if (indexTag == 0 && !activateRotation && !goal3) {
        settle(cherry, cake);
        goal3 = true;
    } else if (indexTag == 1 && !goal1) {
        settle(strow, objTarget1);
        goal1 = true;
    } else if (indexTag == 2 && !goal2) {
        settle(blackberry, objTarget2);
        goal2 = true;
    }
    if (goal1 && goal2 && goal3) CaseCompleted();
}

void Scenario30::reflect(engine::Reflect<Scenario30>& r) {
    r.base<ScenarioMain>();
    r.field("jar", &Scenario30::jar)
        .field("cherry", &Scenario30::cherry)
        .field("cake", &Scenario30::cake)
        .field("strow", &Scenario30::strow)
        .field("objTarget1", &Scenario30::objTarget1)
        .field("blackberry", &Scenario30::blackberry)
        .field("objTarget2", &Scenario30::objTarget2)
        .field("shakeCount", &Scenario30::shakeCount)
        .field("activateRotation", &Scenario30::activateRotation)
        .field("goal1", &Scenario30::goal1)
        .field("goal2", &Scenario30::goal2)
        .field("goal3", &Scenario30::goal3);
    r.operation("ShowCherry", &Scenario30::ShowCherry);
}

} // namespace game
