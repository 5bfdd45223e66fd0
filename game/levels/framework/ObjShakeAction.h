#pragma once
// ObjShakeAction: the bridge from the drag component's shake detection to the level. TouchDrag calls
// doAction on each detected shake of its object; the level hears DoShakingAction.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ScenarioMain;

class ObjShakeAction : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;

    // Calls DoShakingAction of the level.
    void doAction();

    static void reflect(engine::Reflect<ObjShakeAction>& r);
};

}  // namespace game
