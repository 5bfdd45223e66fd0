#pragma once
// The game on an engine: the one place that wires the game to a running engine and the one place
// that holds the order it leaves in. The program, the game's test harnesses and the benchmarks all
// go through it.
//
//   engine::Services services(config, engine.mainThread(), contentDir);
//   auto game = game::attach(engine, services);  // then load scenes/main.json
//   ...
//   game.reset();  // before the services and the engine go

#include <memory>

namespace engine {
class Engine;
class Services;
}  // namespace engine

namespace game {

class AttachedGame {
public:
    AttachedGame(engine::Engine& engine, engine::Services& services);
    // The shutdown order: the scene's objects (texts, popups, the managers) go while the services
    // they reach (the store, localisation, HTTP, adverts) are still there.
    ~AttachedGame();
    AttachedGame(const AttachedGame&) = delete;
    AttachedGame& operator=(const AttachedGame&) = delete;

private:
    engine::Engine& engine_;
};

// Registers the game's component classes, puts the services on the engine's scene (the save is
// scene().system<KeyValueStore>()) and runs their clock every frame. Keep the result while the game
// runs; destroying it ends the game.
[[nodiscard]] std::unique_ptr<AttachedGame> attach(engine::Engine& engine, engine::Services& services);

}  // namespace game
