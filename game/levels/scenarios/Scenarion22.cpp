/*
 * Answers the report that the target was reached by swapping the lock's two looks, starting the
 * mice's run and solving the level.
 */
#include "game/levels/scenarios/Scenarion22.h"

#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {

void Scenarion22::TargetReached(int /*indexTag*/) {
    setShown(lockOpened, true);
    setShown(lockClosed, false);
    // Starts a tween and returns, so the level is solved while the mice are still moving.
    PlayMaouseGone();
    CaseCompleted();
}

void Scenarion22::PlayMaouseGone() {
    if (mouses) engine::TweenManager::of(*this).localMoveX(mouses, kMiceGoneLocalX, kMiceGoneSeconds);
}

void Scenarion22::reflect(engine::Reflect<Scenarion22>& r) {
    r.base<ScenarioMain>();
    r.field("lockOpened", &Scenarion22::lockOpened)
        .field("lockClosed", &Scenarion22::lockClosed)
        .field("mouses", &Scenarion22::mouses);
}

} // namespace game
