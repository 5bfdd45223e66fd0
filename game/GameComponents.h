#pragma once
// Registration of every game component class, module by module, and the game's content readers.

namespace engine {
class ComponentRegistry;
class ContentLoader;
}  // namespace engine

namespace game {

// Registers every game class with the global registry and teaches the loader the game's field
// types. The engine's classes must be registered first (the Engine does it; a bare loader calls
// engine::registerEngineComponents). Safe to call more than once.
void registerGameComponents(engine::ContentLoader& loader);

// One per module, called in this order by registerGameComponents (bases before derived classes).
void registerCoreComponents(engine::ComponentRegistry& registry);       // game/core
void registerServiceComponents(engine::ComponentRegistry& registry);    // game/services
void registerFrameworkComponents(engine::ComponentRegistry& registry);  // game/levels/framework
void registerAmbientComponents(engine::ComponentRegistry& registry);    // game/ambient
void registerUiComponents(engine::ComponentRegistry& registry);         // game/ui
void registerScenarioComponents(engine::ComponentRegistry& registry);   // game/levels/scenarios
void registerRoomComponents(engine::ComponentRegistry& registry);       // game/room

}  // namespace game
