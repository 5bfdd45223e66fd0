#include "app/GameApp.h"

#include "app/authoring/ContactSheet.h"
#include "app/authoring/LevelReload.h"
#include "app/showcase/ShowcaseComponents.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundKit.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/debug/DebugDraw.h"
#include "engine/overlays/SystemOverlays.h"
#include "engine/render/PixelPack.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineScriptWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Services.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "game/levels/framework/LevelDebugView.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kScreenshotWidth = 1920;
constexpr int kScreenshotHeight = 1080;
constexpr int kDefaultScreenshotFrames = 30;
constexpr const char* kMainScene = "scenes/main.json";
// Contact sheet frames: shrunk by two into the sheet's cells.
constexpr int kSheetFrameWidth = 640;
constexpr int kSheetFrameHeight = 360;

// The content folder: the one named on the command line, else the one the build put next to the
// binary (build/<preset>/content beside build/<preset>/app/tibble).
std::string findContent(const CommandLine& cl) {
    if (cl.contentDir) return *cl.contentDir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path candidate :
             {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
            if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    return "content";
}

std::vector<std::string> sceneFiles(const std::string& contentDir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(contentDir) / "scenes", ec))
        if (e.path().extension() == ".json") out.push_back("scenes/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

int checkContent(const std::string& contentDir) {
    ContentLoader loader;
    AudioLibrary clips;
    kit::addSoundKit(clips, 48000);
    registerEngineComponents(loader, &clips);
    game::registerGameComponents(loader);
    showcase::registerShowcaseComponents();
    Resources resources(contentDir, loader);
    // Button bindings are only resolved when a button wakes; the check looks at them without waking.
    std::string error = checkAllContent(resources, sceneFiles(contentDir), [](Scene& scene) {
        std::string problem;
        scene.forEachObject([&](SceneObject& o) {
            if (auto* button = o.getComponent<Button>(); button && problem.empty()) {
                problem = button->checkBindings();
                if (!problem.empty()) problem = o.path() + ": " + problem;
            }
        });
        return problem;
    });
    if (!error.empty()) {
        std::fprintf(stderr, "tibble: content error: %s\n", error.c_str());
        return 1;
    }
    std::printf("content ok: %zu templates, %zu scenes\n", resources.allTemplates().size(),
                sceneFiles(contentDir).size());
    return 0;
}

// QA start: scenario `number` loaded at its order index (0 for levels outside the play order) on the
// throw-away store, with the progress index set so that the game allows it, as if the player had
// reached it from the title screen. The generator is seeded again just before the level is made, so
// that a level that starts at random starts the same for a seed whatever the title drew before it.
bool startScenario(KeyValueStore& store, int number, uint64_t seed) {
    game::GameManager* manager = game::GameManager::instance;
    if (!manager) {
        std::fprintf(stderr, "tibble: --scenario needs the game's scene (it has no game manager)\n");
        return false;
    }
    const auto& order = game::defaultPlayOrder();
    auto at = std::find(order.begin(), order.end(), number);
    int orderIndex = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    store.setInt("progressIndex", orderIndex);
    if (SceneObject* intro = manager->IntroGame.get()) intro->setActive(false);
    if (SceneObject* settings = manager->btnSetting.get()) settings->setActive(false);
    Random::seed(seed);
    manager->LoadScenario(number, orderIndex);
    return true;
}

bool readScript(const std::string& file, Script& script, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file, script, error);
}

bool takesScreenshots(const Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Screenshot; });
}

// One run of the game as the runtime's app: the world it builds on the engine, the script it plays
// and when it stops.
class GameRun final : public App {
public:
    GameRun(const CommandLine& cl, ServicesConfig servicesConfig, std::optional<Script> script, bool headless,
            uint64_t seed)
        : cl_(cl), servicesConfig_(std::move(servicesConfig)), script_(std::move(script)),
          headless_(headless), seed_(seed) {}

    bool init(Engine& engine) override {
        showcase::registerShowcaseComponents();
        services_ =
            std::make_unique<Services>(servicesConfig_, engine.mainThread(), engine.config().contentDir);
        game_ = game::attach(engine, *services_);
        // The advert screen and the rating dialog, drawn over everything and taking touches first.
        overlays_ = attachOverlays(engine, *services_);
        if (cl_.language && !services_->localisation().setCurrentLanguage(*cl_.language)) {
            std::fprintf(stderr, "tibble: unknown language '%s'\n", cl_.language->c_str());
            exitCode_ = 2;
            return false;
        }
        const std::string sceneFile = cl_.sceneFile.value_or(kMainScene);
        LoadResult scene = engine.resources().loadScene(sceneFile, engine.scene());
        if (!scene.ok()) {
            std::fprintf(stderr, "tibble: %s\n", scene.error.c_str());
            exitCode_ = 1;
            return false;
        }
        if (cl_.scenario && !startScenario(services_->store(), *cl_.scenario, seed_)) {
            exitCode_ = 1;
            return false;
        }
        engine.debugDraw().addSource(game::addLevelDebugShapes);
        engine.debugDraw().setEnabled(cl_.debugDraw);
        if (cl_.watch) {
            const std::string level = game::scenarioTemplatePath(*cl_.scenario);
            reload_ = std::make_unique<app::LevelReload>(
                engine, level, app::templateSourceFile(engine.config().contentDir, level));
        }
        if (cl_.contactSheet) {
            const auto& order = game::defaultPlayOrder();
            sheet_ = std::make_unique<app::ContactSheet>(
                engine, *cl_.contactSheet, app::contactSheetLevels(order, engine.resources().allTemplates()),
                order, [this](int scenario) { return startScenario(services_->store(), scenario, seed_); });
        }
        world_.emplace(engine);
        if (script_) player_.emplace(std::move(*script_), engine.platform().frameSeconds());
        return true;
    }

    bool beforeFrame(Engine& engine) override {
        if (sheet_) {
            if (sheet_->step()) return true;
            exitCode_ = sheet_->ok() ? 0 : 1;
            return false;
        }
        if (reload_) reload_->poll();
        if (cl_.screenshot) {
            if (frame_ >= cl_.frames.value_or(kDefaultScreenshotFrames)) {
                exitCode_ = engine.screenshot(*cl_.screenshot) ? 0 : 1;
                return false;
            }
        } else {
            // Headless without a frame count runs until the script ends, and two seconds after, long
            // enough for a level solved by the script's last touch to report its completion.
            const int frameLimit = cl_.frames.value_or(headless_ ? -1 : 0);
            if (frameLimit > 0 && frame_ >= frameLimit) return false;
            const bool scriptDone = !player_ || player_->finished();
            if (frame_ > 0 && headless_ && frameLimit < 0 && scriptDone && --afterScript_ <= 0) return false;
        }
        if (player_ && !player_->finished()) player_->step(*world_);
        ++frame_;
        return true;
    }

    int shutdown(Engine&) override {
        if (player_ && !player_->error().empty()) {
            log("SCRIPT: ", player_->error());
            std::fprintf(stderr, "tibble: %s\n", player_->error().c_str());
            exitCode_ = 1;
        }
        reload_.reset();
        sheet_.reset();
        // The game leaves first, then the screens in front of it, then the services they all use.
        game_.reset();
        overlays_.reset();
        services_.reset();
        return exitCode_;
    }

private:
    const CommandLine& cl_;
    ServicesConfig servicesConfig_;
    std::optional<Script> script_;
    bool headless_;
    uint64_t seed_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<game::AttachedGame> game_;
    std::shared_ptr<SystemOverlays> overlays_;
    std::unique_ptr<app::LevelReload> reload_;
    std::unique_ptr<app::ContactSheet> sheet_;
    std::optional<EngineScriptWorld> world_;
    std::optional<ScriptPlayer> player_;
    int frame_ = 0;
    int afterScript_ = 120;
    int exitCode_ = 0;
};

// Bytes of the atlas's pixels, read from its pack's header; 0 without a pack.
size_t atlasBytes(const std::string& contentDir) {
    const std::string pack = contentDir + "/art/atlas.pixels";
    int width = 0, height = 0;
    std::error_code error;
    if (!fs::exists(pack, error) || !readPixelPackSize(pack, width, height)) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

} // namespace

int runGame(const CommandLine& cl) {
    if (cl.logFile && !Log::toFile(*cl.logFile)) {
        std::fprintf(stderr, "tibble: the log file %s cannot be written\n", cl.logFile->c_str());
        return 2;
    }
    const std::string contentDir = findContent(cl);
    if (cl.checkContent) return checkContent(contentDir);

    Settings settings = Settings::load(fs::path(contentDir) / "settings.json");
    for (const auto& assignment : cl.settings) {
        std::string error = settings.applyOverride(assignment);
        if (!error.empty()) {
            std::fprintf(stderr, "tibble: --setting %s: %s\n", assignment.c_str(), error.c_str());
            return 2;
        }
    }

    std::optional<Script> script;
    if (cl.script) {
        Script s;
        std::string error;
        if (!readScript(*cl.script, s, error)) {
            std::fprintf(stderr, "tibble: %s\n", error.c_str());
            return 2;
        }
        script = std::move(s);
    }

    const bool headless = cl.headless || cl.screenshot.has_value() || cl.contactSheet.has_value();
    std::unique_ptr<Platform> platform;
    if (headless) {
        HeadlessOptions options;
        options.width = cl.screenshot     ? kScreenshotWidth
                        : cl.contactSheet ? kSheetFrameWidth
                                          : cl.windowWidth;
        options.height = cl.screenshot     ? kScreenshotHeight
                         : cl.contactSheet ? kSheetFrameHeight
                                           : cl.windowHeight;
        platform = openHeadlessPlatform(options);
    } else {
        WindowOptions options;
        options.width = cl.windowWidth;
        options.height = cl.windowHeight;
        // A window has no frame to read back once it is shown: a script that takes screenshots of
        // the window keeps a copy of every frame.
        options.keepFrameCopies = script && takesScreenshots(*script);
        options.bigPictureBytes = atlasBytes(contentDir);
        platform = openWindowPlatform(options);
    }
    if (!platform) {
        std::fprintf(stderr, "tibble: there is no display to open the game window on.\n"
                             "Run it headless instead, for example:\n"
                             "  tibble --headless --frames 600 --script play.txt --log -\n"
                             "  tibble --screenshot title.png\n");
        return 1;
    }

    // QA starts (a chosen scenario or language) play on a throw-away store, never the player's save.
    const bool throwAway = cl.scenario.has_value() || cl.language.has_value() || cl.contactSheet.has_value();
    ServicesConfig servicesConfig;
    servicesConfig.settings = settings;
    if (!throwAway) {
        auto folder = resolveDataFolder(cl.dataDir ? std::optional<fs::path>(*cl.dataDir) : std::nullopt);
        servicesConfig.dataFolder = folder; // nullopt (logged): this run keeps nothing
    }

    // A script written for a random start names its seed; --seed overrides it.
    // A contact sheet is the same picture every time.
    const uint64_t seed = cl.seed.value_or(script && script->seed ? *script->seed
                                           : cl.contactSheet      ? 1
                                                                  : static_cast<uint64_t>(::getpid()));
    GameRun run(cl, std::move(servicesConfig), std::move(script), headless, seed);
    Runtime runtime(*platform, EngineConfig{contentDir, seed}, run);
    return platform->run(runtime);
}
