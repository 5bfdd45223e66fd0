/*
 * Registers no fields or operations, because the component holds no state.
 */
#include "game/levels/scenarios/Scenario6.h"

#include "engine/core/Reflect.h"

namespace game {

void Scenario6::reflect(engine::Reflect<Scenario6>& /*r*/) {}

} // namespace game
