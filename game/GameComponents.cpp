/*
 * Registers the game's modules with the global registry once per process: the function-local
 * static runs its initialiser on the first call, and later calls skip it, whichever loader they
 * pass.
 */
#include "game/GameComponents.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Reflect.h"

namespace game {

void registerGameComponents(engine::ContentLoader& /*loader*/) {
    static const bool registered = [] {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
        registerCoreComponents(registry);
        registerServiceComponents(registry);
        registerFrameworkComponents(registry);
        registerAmbientComponents(registry);
        registerUiComponents(registry);
        registerScenarioComponents(registry);
        registerRoomComponents(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace game
