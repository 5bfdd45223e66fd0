/*
 * Registers the base class's reflected data and adds nothing of its own.
 */
#include "game/levels/scenarios/Scenario21.h"

#include "engine/core/Reflect.h"

namespace game {

void Scenario21::reflect(engine::Reflect<Scenario21>& r) {
    r.base<ScenarioMain>();
}

} // namespace game
