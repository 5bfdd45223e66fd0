/*
 * Sorts touches by object name and keeps the mouse's progress in mouseTap and stepOne. OnTargetHit
 * feeds StepClicked, which swaps the mouse's looks and at the third touch starts the run. The
 * level is completed by the callback at the end of the run, or by a touch on the cat while it is
 * shown and stepOne is set.
 */
#include "game/levels/scenarios/Scenario4.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario4::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached Scenario4");
    setShownAt(mouseKeys, 0, true);
}

void Scenario4::OnTargetHit(const std::string& hitInfoName) {
    StepClicked(hitInfoName);
}

void Scenario4::StepClicked(const std::string& name) {
    if (name == "mouseKey" || name == "mouseKey1" || name == "mouseKey2") {
        // k is the count before this touch: the first touch has k = 0 and swaps look 0 for look 1,
        // the second has k = 1 and swaps 1 for 2.
        const int k = mouseTap++;
        // mouseTap keeps growing with further touches, so stepOne is what limits the run to one
        // start.
        if (mouseTap >= kTouchesToRun && !stepOne) {
            stepOne = true;
            startRun();
        }
        setShownAt(mouseKeys, k, false);
        setShownAt(mouseKeys, k + 1, true);
    } else if (name == "Cat") {
        if (stepOne && isShown(cat)) CaseCompleted();
    } else if (name == "keyscotch") {
        setShown(scotch, false);
    }
}

void Scenario4::startRun() {
    auto& tweens = engine::TweenManager::of(*this);
    // The callback is appended behind the move, so the cat appears when the mouse has arrived, not
    // while it runs.
    tweens.sequence().append(tweens.localMoveX(mouse, kRunToX, kRunSeconds)).appendCallback(this, [this] {
        setShown(cat, true);
        CaseCompleted();
    });
}

void Scenario4::reflect(engine::Reflect<Scenario4>& r) {
    r.base<ScenarioMain>();
    r.field("mouseKeys", &Scenario4::mouseKeys)
        .field("scotch", &Scenario4::scotch)
        .field("mouse", &Scenario4::mouse)
        .field("cat", &Scenario4::cat)
        .field("stepOne", &Scenario4::stepOne)
        .field("mouseTap", &Scenario4::mouseTap);
}

} // namespace game
