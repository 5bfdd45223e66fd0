#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerUiComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
