#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
