/*
 * Counts finds and, once there are enough, accepts a touch on the object whose name equals that of
 * `colliderAim`.
 */
#include "game/levels/scenarios/Scenario15.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario15::TargetReached(int /*indexTag*/) {
    ++aimCount;
    if (aimCount >= hiddenStuff) setShown(colliderAim, true);
}

void Scenario15::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* aim = colliderAim.get();
    // The count is tested here too, so with three finds a touch is ignored even if the name
    // matches.
    if (aimCount >= hiddenStuff && aim && hitInfoName == aim->name) CaseCompleted();
}

void Scenario15::reflect(engine::Reflect<Scenario15>& r) {
    r.base<ScenarioMain>();
    r.field("colliderAim", &Scenario15::colliderAim).field("aimCount", &Scenario15::aimCount);
}

} // namespace game
