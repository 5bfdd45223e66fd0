/*
 * Passes doAction on to the level in activeScenario as DoShakingAction, and does nothing when that
 * reference is empty.
 */
#include "game/levels/framework/ObjShakeAction.h"

#include "game/levels/framework/ScenarioMain.h"

namespace game {

void ObjShakeAction::doAction() {
    if (ScenarioMain* level = activeScenario.get()) level->DoShakingAction();
}

void ObjShakeAction::reflect(engine::Reflect<ObjShakeAction>& r) {
    r.field("activeScenario", &ObjShakeAction::activeScenario);
    r.operation("doAction", &ObjShakeAction::doAction);
}

}  // namespace game
