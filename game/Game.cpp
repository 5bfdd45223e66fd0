/*
 * Joins the game to an engine by registering its component classes before attaching the services,
 * and on destruction clears the scene through the engine reference it keeps.
 */
#include "game/Game.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"
#include "game/GameComponents.h"

namespace game {

AttachedGame::AttachedGame(engine::Engine& engine, engine::Services& services) : engine_(engine) {
    registerGameComponents(engine.loader());
    services.attach(engine);
}

AttachedGame::~AttachedGame() { engine_.scene().destroyAll(); }

std::unique_ptr<AttachedGame> attach(engine::Engine& engine, engine::Services& services) {
    return std::make_unique<AttachedGame>(engine, services);
}

}  // namespace game
