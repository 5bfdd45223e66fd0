/*
 * Builds one run's services and hands them to the scene. The constructor picks file-backed or
 * in-memory storage and analytics by whether a data folder is set, and real or fake HTTP by a
 * separate flag. attach() then registers plain pointers, so this object keeps ownership and must
 * outlive their use.
 */
#include "engine/runtime/Services.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PlatformServices.h"
#include "engine/services/MemoryStore.h"

namespace engine {

Services::Services(ServicesConfig config, MainThreadQueue& mainThread, const std::string& contentDir)
    : config_(std::move(config)) {
    // Reads config_, not config, whose contents have been moved away.
    if (config_.dataFolder) {
        std::error_code ec;
        std::filesystem::create_directories(*config_.dataFolder, ec);
        // The error_code overload reports failure without throwing; the run logs it and carries
        // on.
        if (ec)
            log("STORE: the data folder ", config_.dataFolder->string(), " cannot be made (", ec.message(),
                ")");
        store_ = openPlatformStore(*config_.dataFolder);
        analyticsLog_ = std::make_unique<AnalyticsLog>(*config_.dataFolder / analyticsFileName);
        // Both writers share the one log, which is declared before them and so is destroyed after
        // them.
        fileGameAnalytics_ = std::make_unique<FileGameAnalytics>(*analyticsLog_);
        fileEventAnalytics_ = std::make_unique<FileEventAnalytics>(*analyticsLog_);
        gameAnalytics_ = fileGameAnalytics_.get();
        eventAnalytics_ = fileEventAnalytics_.get();
    } else {
        store_ = std::make_unique<MemoryStore>();
        recorder_ = std::make_unique<AnalyticsRecorder>();
        gameAnalytics_ = recorder_.get();
        eventAnalytics_ = recorder_.get();
    }
    localisation_ = LocalisationService::fromContent(*store_, std::filesystem::path(contentDir) / "i18n");
    if (config_.realNetwork) {
        http_ = openPlatformHttp(mainThread, config_.settings.httpOptions());
    } else {
        auto fake = std::make_unique<FakeHttpClient>(mainThread);
        // Kept before the move, since http_ exposes only the interface; the object itself stays
        // where it is.
        fakeHttp_ = fake.get();
        http_ = std::move(fake);
    }
    adverts_ = AdvertSdk::create(mainThread, config_.settings.advertSimulation());
    review_ = std::make_unique<ReviewService>(mainThread, config_.settings.reviewSimulation());
}

Services::~Services() = default;

void Services::attach(Engine& engine) {
    Scene& scene = engine.scene();
    scene.setSystem<KeyValueStore>(store_.get());
    scene.setSystem<Localisation>(localisation_.get());
    scene.setSystem<GameAnalytics>(gameAnalytics_);
    scene.setSystem<EventAnalytics>(eventAnalytics_);
    scene.setSystem<HttpClient>(http_.get());
    scene.setSystem<AdvertSdk>(adverts_.get());
    scene.setSystem<ReviewService>(review_.get());
    scene.setSystem<Settings>(&config_.settings);
    AudioSystem* audio = &engine.audio();
    adverts_->onPauseGameSound = [audio](bool paused) { audio->setGameSoundPaused(paused); };
    // The hook copies the shared_ptr, so the SDK lives at least as long as the hook.
    engine.addFrameHook([adverts = adverts_](float deltaSeconds) { adverts->tick(deltaSeconds); });
}

} // namespace engine
