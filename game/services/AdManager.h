#pragma once
// AdManager: the scene's advert singleton over the advertising SDK. It keeps one interstitial
// advert (shown between levels on the game manager's schedule) and one rewarded advert (worth 30
// keys, chosen in the key shop), loads both at start, reloads the rewarded one after each showing,
// and writes a log line for every SDK event. The SDK's events are brought to the main thread before
// they are handled, so the reward reaches the game manager there.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class InterstitialAd;
class RewardedAd;
struct AdvertError;
struct AdvertReward;
}  // namespace engine

namespace game {

class AdManager : public engine::Component {
public:
    static AdManager* instance;

    std::shared_ptr<engine::RewardedAd> rewardedAd;
    std::shared_ptr<engine::InterstitialAd> interstitialAD;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void RequestInterstitial();
    void LoadInterstitial() { RequestInterstitial(); }
    [[nodiscard]] bool isInterstitialReady() const;
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void CreateAndLoadRewardedAd();
    void UserChoseToWatchAd();
    [[nodiscard]] bool isRewardedAdReady() const;

    // SDK event handlers (log lines, close and reward handling).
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
