#pragma once
// GameHarness: the headless engine with the game's components registered and every platform
// service in memory (a MemoryStore save, recorded analytics, a scripted HTTP client), the way the
// game's tests play it: through touches, frames and the log.

#include "engine/platform/Services.h"
#include "engine/platform/headless/Harness.h"
#include "game/GameComponents.h"
#include "game/core/Player.h"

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
          services_(std::move(config), engine().mainThread(), TIBBLE_CONTENT_DIR) {
        registerGameComponents(engine().loader());
        services_.attach(scene(), &engine().audio());
        engine().addFrameHook([this](float dt) { services_.tick(dt); });
        Player::useStore(&services_.store());
    }
    ~GameHarness() {
        scene().destroyAll();  // the objects go while the services they use are still there
        Player::useStore(nullptr);
    }

    [[nodiscard]] engine::Services& services() { return services_; }
    [[nodiscard]] engine::KeyValueStore& store() { return services_.store(); }

private:
    engine::Services services_;
};

}  // namespace game::test
