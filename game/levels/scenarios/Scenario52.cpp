/*
 * Follows two independent tasks that meet in OnUpdateEnd. Placing the arm sets stepOne through
 * TargetReached, while the decoration is polled each update until it sets stepTwo. Each step shows
 * a touch area, and OnTargetHit accepts that area only after its step, setting triggerOne or
 * triggerTwo. The level is completed when both triggers are set.
 */
#include "game/levels/scenarios/Scenario52.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario52::TargetReached(int /*indexTag*/) {
    // Later reports from the detector change nothing once the arm is placed.
    if (stepOne) return;
    engine::SceneObject* piece = key.get();
    const engine::SceneObject* place = aim.get();
    // If the arm or its place is missing, only the move is skipped; the step still counts.
    if (piece && place) piece->transform().setPosition(place->transform().position());
    setShown(key, false);
    setShown(keyImage, true);
    setShown(aimTrigger, true);
    stepOne = true;
}

bool Scenario52::decorationMovedAway() const {
    const engine::SceneObject* d = decore.get();
    if (!d) return false;
    const engine::Vec3 p = d->transform().position();
    // Being past one side is enough, and the bounds themselves count as away: (-1.3, 0) uncovers
    // the snowflake, (-2, 0) does not. A missing decoration never counts as moved.
    return p.x <= kCoverLeftX || p.x >= kCoverRightX || p.y >= kCoverTopY || p.y <= kCoverBottomY;
}

void Scenario52::OnUpdateEnd() {
    // stepTwo latches, so the snowflake stays touchable even if the decoration is pushed back over
    // it.
    if (!stepTwo && decorationMovedAway()) {
        stepTwo = true;
        setShown(decoreTrigger, true);
    }
    if (!passed && triggerOne && triggerTwo) {
        passed = true;
        CaseCompleted();
    }
}

void Scenario52::OnTargetHit(const std::string& hitInfoName) {
    if (stepOne && !triggerOne && aimTrigger && aimTrigger->name == hitInfoName) {
        triggerOne = true;
        setShown(checkOne, true);
    }
    // Tested separately from the first area, not as an alternative, so a name shared by both areas
    // would mark both with one touch.
    if (stepTwo && !triggerTwo && decoreTrigger && decoreTrigger->name == hitInfoName) {
        triggerTwo = true;
        setShown(checkTwo, true);
    }
}

void Scenario52::reflect(engine::Reflect<Scenario52>& r) {
    r.base<ScenarioMain>();
    r.field("key", &Scenario52::key)
        .field("keyImage", &Scenario52::keyImage)
        .field("aim", &Scenario52::aim)
        .field("aimTrigger", &Scenario52::aimTrigger)
        .field("decore", &Scenario52::decore)
        .field("decoreTrigger", &Scenario52::decoreTrigger)
        .field("checkOne", &Scenario52::checkOne)
        .field("checkTwo", &Scenario52::checkTwo)
        .field("stepOne", &Scenario52::stepOne)
        .field("stepTwo", &Scenario52::stepTwo)
        .field("triggerOne", &Scenario52::triggerOne)
        .field("triggerTwo", &Scenario52::triggerTwo)
        .field("passed", &Scenario52::passed);
}

} // namespace game
