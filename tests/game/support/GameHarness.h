#pragma once
// GameHarness: the headless engine with the game's components registered and every platform
// service in memory (a MemoryStore save, recorded analytics, a scripted HTTP client), the way the
// game's tests play it: through touches, frames and the log.

#include "engine/runtime/Services.h"
#include "engine/testing/Harness.h"
#include "game/Game.h"
#include "game/shared/Player.h"

#include <memory>

namespace game::test {

inline engine::ServicesConfig memoryServices() {
    engine::ServicesConfig config;
    config.settings.advertLoadDelaySeconds = 0.5;
    config.dataFolder = std::nullopt;
    config.realNetwork = false;
    return config;
}

class GameHarness : public engine::Harness {
public:
    explicit GameHarness(engine::ServicesConfig config = memoryServices())
        : engine::Harness({TIBBLE_CONTENT_DIR}),
          services_(std::move(config), engine().mainThread(), TIBBLE_CONTENT_DIR),
          game_(attach(engine(), services_)) {}

    [[nodiscard]] engine::Services& services() { return services_; }
    [[nodiscard]] engine::KeyValueStore& store() { return services_.store(); }
    // The save as the game reads it.
    [[nodiscard]] Player player() { return Player(&services_.store()); }

private:
    engine::Services services_;
    std::unique_ptr<AttachedGame> game_;  // goes first: the game leaves while the services stand
};

}  // namespace game::test
