/*
 * Adds the sound and advert managers to the component registry, each under its own class name.
 */
#include "game/GameComponents.h"

#include "engine/core/Reflect.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
    registry.add<SoundManager>("SoundManager");
    registry.add<AdManager>("AdManager");
}

}  // namespace game
