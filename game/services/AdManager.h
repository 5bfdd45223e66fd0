#pragma once
// AdManager: the scene's advert singleton over the advertising SDK. It keeps one interstitial
// advert (shown between levels on the game manager's schedule) and one rewarded advert (worth 30
// keys, chosen in the key shop), loads both at start, reloads the rewarded one after each showing,
// and writes a log line ("TAVRO - ...") for every SDK event.
//
// Threads: the SDK delivers every event through the engine's main-thread queue, so the handlers,
// and with them the reward's AddKey, run on the main thread. Handlers reach the manager through a
// weak reference: a replaced rewarded advert is dropped without being destroyed and may still
// report after the manager is gone.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
class InterstitialAd;
class RewardedAd;
struct AdvertError;
struct AdvertReward;
}  // namespace engine

namespace game {

// Where the keys of a watched rewarded advert go: the game manager, registered as its scene's, so
// that the advert service knows nothing of the game flow above it.
class RewardReceiver {
public:
    // The scene's receiver, or nullptr (the reward is then only logged).
    [[nodiscard]] static RewardReceiver* of(const engine::Scene& scene);
    virtual void AddKey(int amount) = 0;

protected:
    ~RewardReceiver() = default;
};

class AdManager : public engine::Component {
public:
    static AdManager* instance;

    // The current adverts (either may be empty); other parts ask them whether they are loaded.
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    std::shared_ptr<engine::InterstitialAd> interstitialAD;

    // Registers the instance (the first one created wins).
    void awake() override;
    // Asks the SDK to pause game sound while an advert is in front and initialises it; once it is
    // ready, one rewarded and one interstitial advert are requested.
    void start() override;
    // Destroys both adverts, so that none of their events arrives any more.
    void onDestroy() override;

    // Destroys the interstitial (if any), makes a new one and loads it.
    void RequestInterstitial();
    void LoadInterstitial() { RequestInterstitial(); }
    // An interstitial exists and is loaded.
    [[nodiscard]] bool isInterstitialReady() const;
    // Shows the interstitial if it is loaded; otherwise logs "TAVRO - Interstitial ad is not ready yet".
    void ShowInterstitialAd();
    // Destroys the interstitial, if any.
    void DestroyInterstitialAd();
    // Makes a new rewarded advert and loads it; the previous one is dropped, not destroyed.
    void CreateAndLoadRewardedAd();
    // Shows the rewarded advert if it is loaded; otherwise nothing.
    void UserChoseToWatchAd();
    // A rewarded advert exists and is loaded.
    [[nodiscard]] bool isRewardedAdReady() const;

    // SDK event handlers: a log line each; a closed interstitial is destroyed, a closed rewarded
    // advert is replaced by a new one, and the reward adds 30 keys through the RewardReceiver.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const engine::AdvertError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const engine::AdvertError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const engine::AdvertError& error);
    void HandleUserEarnedReward(const engine::AdvertReward& reward);
    void HandleRewardedAdClosed();

    static void reflect(engine::Reflect<AdManager>& r);
};

}  // namespace game
