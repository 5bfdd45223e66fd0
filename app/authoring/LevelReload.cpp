/*
 * Swaps the running level for a fresh one whenever its template file changes on disk. poll() asks
 * the file watch and starts a reload, which parses the file, tries it on a separate scene, and
 * only then destroys the old level and builds the new one. lastGood_ holds the last document that
 * loaded; it serves as the fallback when the swap fails and as the base for the logged list of
 * changes. Failures go to the log and to a banner that stays until a reload succeeds.
 */
#include "app/authoring/LevelReload.h"

#include "engine/content/Resources.h"
#include "engine/content/TemplateChanges.h"
#include "engine/core/Camera.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/levels/framework/ScenarioMain.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr size_t kChangesLogged = 20;

// Set by the build: its content copy and the source folder it copies.
#ifdef TIBBLE_BUILD_CONTENT_DIR
constexpr const char* kBuildContent = TIBBLE_BUILD_CONTENT_DIR;
constexpr const char* kSourceContent = TIBBLE_SOURCE_CONTENT_DIR;
#else
constexpr const char* kBuildContent = "";
constexpr const char* kSourceContent = "";
#endif

// Compares the folders on disk rather than their spelling, so a relative path or a symbolic link
// still matches. A folder that cannot be examined counts as different.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

} // namespace

// When the game runs on the build's content copy, the file to watch is the one in the source
// folder, where edits are made. If no such file exists there, or another content folder is in use,
// the file in contentDir is watched.
fs::path templateSourceFile(const std::string& contentDir, const std::string& resourcePath) {
    const fs::path relative = fs::path("templates") / (resourcePath + ".json");
    if (sameFolder(contentDir, kBuildContent)) {
        const fs::path source = fs::path(kSourceContent) / relative;
        std::error_code ec;
        if (fs::is_regular_file(source, ec)) return source;
    }
    return fs::path(contentDir) / relative;
}

LevelReload::LevelReload(engine::Engine& engine, std::string resourcePath, fs::path file)
    : engine_(engine), resourcePath_(std::move(resourcePath)), watch_(std::move(file)),
      banner_(engine.renderer(), &engine.fonts()) {
    engine_.renderer().addLayer(banner_);
    // Takes the document the game already has as the first good version, so the first reload has
    // something to compare with and return to.
    if (const nlohmann::json* running = engine_.resources().load(resourcePath_)) lastGood_ = *running;
    engine::log("RELOAD: watching ", watch_.file().string(), " for ", resourcePath_);
}

// Pairs with addLayer in the constructor; the engine must still be alive here.
LevelReload::~LevelReload() {
    engine_.renderer().removeLayer(banner_);
}

void LevelReload::poll() {
    // The result can be dropped because fail() has already reported any error.
    if (watch_.changed()) (void)reload();
}

// Returns false so that each failing step of reload() can report and leave in one statement.
bool LevelReload::fail(const std::string& error) {
    engine::log("RELOAD: ", watch_.file().string(), ": ", error, " (the last good version keeps running)");
    banner_.show("Reload failed: " + error);
    return false;
}

// Every check before the old level is destroyed may return early and leave the game as it was.
// From that point on, each path has to put a level back in currentScenario.
bool LevelReload::reload() {
    std::ifstream in(watch_.file(), std::ios::binary);
    if (!in) return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> document = engine::parseJson(text.str(), error);
    if (!document) return fail("not valid JSON: " + error);
    game::GameManager* manager = game::GameManager::instance;
    if (!manager) return fail("no game manager runs a level");

    // Built and checked on a scene of its own first, so that a template that does not load never
    // touches the running level.
    const std::string file = "templates/" + resourcePath_ + ".json";
    {
        engine::Scene check;
        // With runAwake false the trial's components are not woken. The block ends the trial scene
        // before the real one is touched.
        engine::LoadResult trial =
            engine_.loader().instantiate(*document, file, check, nullptr, /*runAwake=*/false);
        if (!trial.ok()) return fail(trial.error);
    }

    engine::Scene& scene = engine_.scene();
    engine::Camera* camera = scene.mainCamera();
    // The view is saved here and put back after the swap, so that it does not jump when the level
    // is rebuilt.
    const engine::Vec3 cameraAt = camera ? camera->transform().position() : engine::Vec3{};
    const float cameraSize = camera ? camera->orthographicSize : 0;

    if (engine::SceneObject* old = manager->currentScenario.get()) {
        // The level's own teardown runs first, while its object still exists.
        if (auto* level = old->getComponent<game::ScenarioMain>()) level->DestroyScenario();
        old->destroy();
    }
    engine::LoadResult made = engine_.loader().instantiate(*document, file, scene);
    manager->currentScenario = made.root;
    if (camera) {
        camera->transform().setPosition(cameraAt);
        camera->orthographicSize = cameraSize;
    }
    if (!made.ok()) {
        // Loaded on its own but not here: bring the last good version back.
        manager->currentScenario = engine_.loader().instantiate(lastGood_, file, scene).root;
        return fail(made.error);
    }

    // Must come before lastGood_ is overwritten below, as it compares the old document with the
    // new one.
    const std::vector<std::string> changes = engine::describeTemplateChanges(lastGood_, *document);
    const std::string counted = changes.empty()       ? "no change to the template"
                                : changes.size() == 1 ? "1 change"
                                                      : std::to_string(changes.size()) + " changes";
    engine::log("RELOAD: ", resourcePath_, " reloaded from ", watch_.file().string(), " (", counted, ")");
    for (size_t i = 0; i < changes.size() && i < kChangesLogged; ++i)
        engine::log("RELOAD:   ", changes[i]);
    // With 23 changes, twenty are listed and this line says "and 3 more".
    if (changes.size() > kChangesLogged)
        engine::log("RELOAD:   and ", changes.size() - kChangesLogged, " more");
    // The resources get the new document under the same path. This has to precede the move on the
    // next line, which empties document.
    engine_.resources().replace(resourcePath_, *document);
    lastGood_ = std::move(*document);
    banner_.clear();
    return true;
}

} // namespace app
