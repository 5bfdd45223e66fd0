/*
 * Adds one step to the start of a drag: the object's name goes to the level through an operation
 * looked up by text.
 */
#include "game/levels/framework/TDFive.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

void TDFive::onDragBegan() {
    ScenarioMain* level = scenario5.get();
    // An empty scenario5 is skipped silently; only a refused call is logged.
    if (level && !level->callOperation("SetActiveHole", engine::Arg(object().name)))
        engine::log("TDFive: the level of ", object().name, " has no operation SetActiveHole");
}

void TDFive::reflect(engine::Reflect<TDFive>& r) {
    r.base<TouchDrag>();
    r.field("scenario5", &TDFive::scenario5);
}

}  // namespace game
