/*
 * Counts sausages arriving in the bowl and solves the level at `kSausages`. `sousagesCount` rises
 * first, because the branch and `UpdateBowl` both read the new value. The lid index leaves the
 * count alone: it unblocks the fifth sausage, which later arrives as an index 0 like the others.
 */
#include "game/levels/scenarios/Scenario13.h"

#include "engine/core/SceneObject.h"
#include "game/levels/framework/CatAnimation.h"
#include "game/levels/framework/TouchDrag.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario13::TargetReached(int indexTag) {
    if (indexTag == 0) {
        ++sousagesCount;
        if (sousagesCount < kSausages) {
            if (CatAnimation* cat = catAnimation.get()) cat->playCatAnimation("idle6", false);
        } else {
            CaseCompleted();
        }
        UpdateBowl();
    } else if (indexTag == 1) {
        engine::SceneObject* lid = capMain.get();
        engine::SceneObject* magnet = opener.get();
        if (lid && magnet) lid->transform().setParent(&magnet->transform(), true);
        if (TouchDrag* drag = sousageFive.get()) {
            drag->ResumeAllAction();
            drag->objDropDown = true;
        }
    }
}

void Scenario13::UpdateBowl() {
    // Entries start at 0, so the count is lowered by one: the third sausage makes the count 3 and
    // shows entry 2.
    showOnly(sousages, sousagesCount - 1);
}

void Scenario13::reflect(engine::Reflect<Scenario13>& r) {
    r.base<ScenarioMain>();
    r.field("sousages", &Scenario13::sousages)
        .field("capMain", &Scenario13::capMain)
        .field("opener", &Scenario13::opener)
        .field("sousageFive", &Scenario13::sousageFive)
        .field("sousagesCount", &Scenario13::sousagesCount);
    r.operation("UpdateBowl", &Scenario13::UpdateBowl);
}

} // namespace game
