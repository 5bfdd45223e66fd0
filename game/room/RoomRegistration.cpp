#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerRoomComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
