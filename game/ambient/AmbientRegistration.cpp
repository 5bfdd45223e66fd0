#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerAmbientComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
