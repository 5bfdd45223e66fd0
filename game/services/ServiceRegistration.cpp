#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
