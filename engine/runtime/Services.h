#pragma once
// The platform services of one run, made from the build's settings and registered as scene systems,
// so that the game reaches each through its interface:
//   scene.system<KeyValueStore>()   the save (SQLite in the data folder, or a throw-away memory store)
//   scene.system<Localisation>()    languages and translations
//   scene.system<GameAnalytics>(), scene.system<EventAnalytics>()   analytics.jsonl, or a recorder
//   scene.system<HttpClient>()      libcurl, or a scripted fake for tests
//   scene.system<AdvertSdk>()       the simulated advertising SDK
//   scene.system<ReviewService>()   the store review flow
//   scene.system<Settings>()        the build's settings

#include "engine/services/AdvertSdk.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalisationService.h"
#include "engine/services/ReviewService.h"
#include "engine/services/Settings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class Engine;
class MainThreadQueue;

struct ServicesConfig {
    Settings settings;
    // Where the save and analytics.jsonl live; nullopt keeps everything in memory (tests, QA starts).
    std::optional<std::filesystem::path> dataFolder;
    bool realNetwork = true;  // libcurl; false: a FakeHttpClient that tests script
};

class Services {
public:
    Services(ServicesConfig config, MainThreadQueue& mainThread, const std::string& contentDir);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Registers every service as a system of the engine's scene, lets the advert screen pause the
    // game's sound while it is in front, and runs the simulated SDK's clock every frame (after the
    // main-thread queue). The services must outlive the engine's frames.
    void attach(Engine& engine);

    [[nodiscard]] const Settings& settings() const { return config_.settings; }
    [[nodiscard]] KeyValueStore& store() { return *store_; }
    [[nodiscard]] LocalisationService& localisation() { return *localisation_; }
    [[nodiscard]] GameAnalytics& gameAnalytics() { return *gameAnalytics_; }
    [[nodiscard]] EventAnalytics& eventAnalytics() { return *eventAnalytics_; }
    [[nodiscard]] HttpClient& http() { return *http_; }
    [[nodiscard]] AdvertSdk& adverts() { return *adverts_; }
    [[nodiscard]] ReviewService& review() { return *review_; }
    // Test doubles, present when the run keeps no files / uses no network.
    [[nodiscard]] AnalyticsRecorder* analyticsRecorder() { return recorder_.get(); }
    [[nodiscard]] FakeHttpClient* fakeHttp() { return fakeHttp_; }

private:
    ServicesConfig config_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<LocalisationService> localisation_;
    std::unique_ptr<AnalyticsLog> analyticsLog_;
    std::unique_ptr<GameAnalytics> fileGameAnalytics_;
    std::unique_ptr<EventAnalytics> fileEventAnalytics_;
    std::unique_ptr<AnalyticsRecorder> recorder_;
    GameAnalytics* gameAnalytics_ = nullptr;
    EventAnalytics* eventAnalytics_ = nullptr;
    std::unique_ptr<HttpClient> http_;
    FakeHttpClient* fakeHttp_ = nullptr;
    std::shared_ptr<AdvertSdk> adverts_;
    std::unique_ptr<ReviewService> review_;
};

}  // namespace engine
