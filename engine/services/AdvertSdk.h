#pragma once
// The simulated advertising SDK: initialisation, interstitial and rewarded adverts (Advert.h), and
// the full-screen advert screen (AdvertScreen.h). It behaves like a network SDK seen from the game:
// work completes later, and every event reaches the game through the main-thread queue, never
// during the call that caused it.
//
// Design notes:
// - Simulated time is the frame clock: the runtime calls tick(dt) once per frame, so headless runs
//   with a fixed step repeat exactly. Fill draws use the SDK's own generator (AdvertSimulation::seed)
//   and leave the game's Random untouched.
// - An advert's state changes when its event is delivered (isLoaded() turns true as `loaded` runs),
//   so the game never sees a state its handlers have not been told about.
// - A pending load keeps its advert alive: an advert the game dropped while loading still finishes
//   and raises its events, as a real SDK's would. destroy() is the way to silence one.
// - Main thread only, like the game code that calls it.

#include "engine/core/MainThreadQueue.h"
#include "engine/services/Advert.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/AdvertSimulation.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct AdvertInitStatus {
    bool online = true;       // false when the simulation is offline (loads will fail)
    std::string description;  // for the log
};

class AdvertSdk : public std::enable_shared_from_this<AdvertSdk> {
public:
    using InitCallback = std::function<void(const AdvertInitStatus&)>;

    // An SDK posting its events to queue, which must outlive it.
    [[nodiscard]] static std::shared_ptr<AdvertSdk> create(MainThreadQueue& queue, AdvertSimulation simulation = {});

    // Starts initialisation; onComplete runs (through the queue) after initialiseSeconds, or soon
    // if the SDK is already initialised. Loads before completion fail.
    void initialise(InitCallback onComplete);
    [[nodiscard]] bool isInitialised() const { return initState_ == InitState::Done; }

    // A new advert for an ad unit id, not loaded yet.
    [[nodiscard]] std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
    [[nodiscard]] std::shared_ptr<RewardedAd> createRewarded(std::string adUnitId);

    // Advances simulated time by dt seconds: initialisation, pending loads and the advert screen's
    // countdown. Call once per frame.
    void tick(float dt);

    // The full-screen advert; the presentation layer draws it and forwards presses to it.
    [[nodiscard]] AdvertScreen& screen() { return screen_; }
    [[nodiscard]] const AdvertScreen& screen() const { return screen_; }

    // Whether to pause the game's sound while an advert is on screen (off until the game asks).
    void setPauseGameSoundWhileShowing(bool pause) { pauseGameSound_ = pause; }
    // Called with true when an advert comes in front and false when it goes, if the game asked for
    // pausing; the audio layer sets it.
    std::function<void(bool paused)> onPauseGameSound;

    // The simulation's settings; changes apply to loads that complete from then on.
    [[nodiscard]] AdvertSimulation& simulation() { return simulation_; }

    // Loads under way.
    [[nodiscard]] size_t pendingLoads() const { return loads_.size(); }

private:
    friend class Advert;

    enum class InitState { NotStarted, Running, Done };

    struct PendingLoad {
        std::shared_ptr<Advert> advert;
        float secondsLeft = 0;
    };

    AdvertSdk(MainThreadQueue& queue, AdvertSimulation simulation);

    // Called by Advert.
    void startLoad(Advert& advert);
    void show(Advert& advert);
    void destroyed(Advert& advert);

    void finishInitialisation();
    void finishLoad(const std::shared_ptr<Advert>& advert);
    [[nodiscard]] std::string loadFailure();
    void refuseShow(Advert& advert, const std::string& reason);
    void setGameSoundPaused(bool paused);

    // Posts f(advert) to the main-thread queue; it runs only if the advert is not destroyed by then.
    void deliver(const std::shared_ptr<Advert>& advert, std::function<void(Advert&)> f);
    void deliverLoaded(const std::shared_ptr<Advert>& advert);
    void deliverFailedToLoad(const std::shared_ptr<Advert>& advert, std::string message);

    MainThreadQueue& queue_;
    AdvertSimulation simulation_;
    std::mt19937 fillDraws_;
    InitState initState_ = InitState::NotStarted;
    float initSecondsLeft_ = 0;
    std::vector<InitCallback> initCallbacks_;
    std::vector<PendingLoad> loads_;
    AdvertScreen screen_;
    std::shared_ptr<Advert> onScreen_;
    bool pauseGameSound_ = false;
    bool gameSoundPaused_ = false;
};

}  // namespace engine
