#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerFrameworkComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
