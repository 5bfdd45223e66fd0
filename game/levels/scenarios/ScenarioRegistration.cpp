#include "game/GameComponents.h"

#include "engine/core/Reflect.h"

namespace game {

void registerScenarioComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
