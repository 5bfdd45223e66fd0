/*
 * Exposes no fields or operations, since the component has no state.
 */
#include "game/levels/scenarios/Scene37.h"

#include "engine/core/Reflect.h"

namespace game {

void Scene37::reflect(engine::Reflect<Scene37>& /*r*/) {}

} // namespace game
