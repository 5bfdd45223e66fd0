#include "game/Game.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"
#include "game/GameComponents.h"
#include "game/core/Player.h"

namespace game {

AttachedGame::AttachedGame(engine::Engine& engine, engine::Services& services) : engine_(engine) {
    registerGameComponents(engine.loader());
    services.attach(engine);
    Player::useStore(&services.store());
}

AttachedGame::~AttachedGame() {
    engine_.scene().destroyAll();
    Player::useStore(nullptr);
}

std::unique_ptr<AttachedGame> attach(engine::Engine& engine, engine::Services& services) {
    return std::make_unique<AttachedGame>(engine, services);
}

}  // namespace game
