// The template and scene loader with the game's components, up to waking the objects and running
// their first frames, on the headless engine with every service in memory, as the game runs them.
// An input with "objects" is a scene file; anything else is one template.
#include "FuzzSupport.h"
#include "engine/core/JsonText.h"
#include "engine/runtime/Services.h"
#include "engine/testing/Harness.h"
#include "game/Game.h"
#include <memory>

namespace {

struct Game {
    Game()
        : harness({TIBBLE_CONTENT_DIR}),
          services(config(), harness.engine().mainThread(), TIBBLE_CONTENT_DIR),
          game(game::attach(harness.engine(), services)) {}
    static engine::ServicesConfig config() {
        engine::ServicesConfig c;
        c.dataFolder = std::nullopt;
        c.realNetwork = false;
        return c;
    }
    engine::Harness harness;
    engine::Services services;
    std::unique_ptr<game::AttachedGame> game;  // goes first: the game leaves while the services stand
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = engine::Log::addSink([](std::string_view) {});
    (void)quiet;
    static Game* game = new Game; // one engine for the whole run, as in the game
    const std::string text(fuzz::asText(data, size));
    std::string error;
    const std::optional<nlohmann::json> document = engine::parseJson(text, error);
    if (!document) return 0;
    engine::Harness& h = game->harness;
    h.addCamera();
    const bool isScene = document->is_object() && document->contains("objects");
    const engine::LoadResult result = isScene ? h.loadSceneJson(text) : h.instantiateJson(text);
    if (result.ok()) h.frames(3);
    h.scene().destroyAll();
    h.frames(1);
    return 0;
}
