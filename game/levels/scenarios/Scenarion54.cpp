/*
 * Solves the level in two ordered steps joined by doorClose: a touch on the door clears the flag,
 * and a target report counts after that.
 */
#include "game/levels/scenarios/Scenarion54.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenarion54::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached");
    if (!doorClose) CaseCompleted();
}

void Scenarion54::OnTargetHit(const std::string& hitInfoName) {
    // The null test comes first because the door's name is read next.
    if (!door || hitInfoName != door->name || !doorClose) return;
    doorClose = false;
    setShown(door, false);
    setShown(doorOpen, true);
    setShown(Aim, true);
}

void Scenarion54::reflect(engine::Reflect<Scenarion54>& r) {
    r.base<ScenarioMain>();
    r.field("door", &Scenarion54::door)
        .field("doorOpen", &Scenarion54::doorOpen)
        .field("Aim", &Scenarion54::Aim)
        .field("doorClose", &Scenarion54::doorClose);
}

}  // namespace game
