/*
 * Runs two kinds of advert, interstitial and rewarded, over the scene's advert SDK. Initialisation
 * loads one of each, and the SDK then reports progress through handlers bound to this manager. A
 * closed interstitial is released, whereas a closed rewarded advert is replaced by a newly loaded
 * one. An earned reward goes to the scene's RewardReceiver as keys. Without an SDK in the scene,
 * no advert is created and the show calls find nothing ready.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdvertSdk.h"
#include "engine/services/Settings.h"

namespace game {

namespace {

constexpr int kRewardKeys = 30;  // whatever the SDK reports as the amount

// Wraps a handler so that it reaches the manager only while the manager lives: a replaced rewarded
// advert is dropped without being destroyed and may still deliver events after the manager is gone.
template <class... Args>
std::function<void(const Args&...)> toManager(AdManager& manager,
                                              void (AdManager::*handler)(const Args&...)) {
    // The lambda keeps a Ref instead of a raw pointer and asks it again at each event, since the
    // manager may be destroyed between binding and delivery.
    return [self = engine::Ref<AdManager>(&manager), handler](const Args&... args) {
        if (AdManager* m = self.get()) (m->*handler)(args...);
    };
}

// Serves the handlers without arguments. For them overload resolution prefers this plain function
// to the template above.
std::function<void()> toManager(AdManager& manager, void (AdManager::*handler)()) {
    return [self = engine::Ref<AdManager>(&manager), handler] {
        if (AdManager* m = self.get()) (m->*handler)();
    };
}

}  // namespace

AdManager* AdManager::instance = nullptr;

RewardReceiver* RewardReceiver::of(const engine::Scene& scene) { return scene.system<RewardReceiver>(); }

void AdManager::awake() {
    // The first manager to wake takes the shared pointer; later ones leave it alone.
    if (!instance) instance = this;
}

void AdManager::start() {
    engine::AdvertSdk* sdk = scene().system<engine::AdvertSdk>();
    if (!sdk) return;
    sdk->setPauseGameSoundWhileShowing(true);
    // Loading waits for the SDK's callback. The callback holds a Ref because it may arrive after
    // this manager is gone.
    sdk->initialise([self = engine::Ref<AdManager>(this)](const engine::AdvertInitStatus&) {
        if (AdManager* m = self.get()) {
            m->CreateAndLoadRewardedAd();
            m->RequestInterstitial();
        }
    });
}

void AdManager::onDestroy() {
    if (rewardedAd) rewardedAd->destroy();
    if (interstitialAD) interstitialAD->destroy();
    rewardedAd.reset();
    interstitialAD.reset();
    // Cleared only by the manager that holds it, so destroying a second one leaves the first still
    // reachable.
    if (instance == this) instance = nullptr;
}

void AdManager::RequestInterstitial() {
    engine::AdvertSdk* sdk = scene().system<engine::AdvertSdk>();
    if (!sdk) return;
    // The advert held so far is destroyed before its replacement is created, so the manager holds
    // one interstitial at a time.
    DestroyInterstitialAd();
    const engine::Settings* settings = scene().system<engine::Settings>();
    // With no Settings system in the scene, the unit comes from a default-constructed Settings.
    interstitialAD = sdk->createInterstitial(settings ? settings->interstitialAdUnit
                                                      : engine::Settings{}.interstitialAdUnit);
    engine::AdvertEvents& events = interstitialAD->events;
    events.loaded = toManager(*this, &AdManager::HandleOnAdLoaded);
    events.failedToLoad = toManager(*this, &AdManager::HandleOnAdFailedToLoad);
    events.opening = toManager(*this, &AdManager::HandleOnAdOpened);
    events.closed = toManager(*this, &AdManager::HandleOnAdClosed);
    events.leavingApplication = toManager(*this, &AdManager::HandleOnAdLeavingApplication);
    // Loading starts after the handlers are bound, so an early event still finds them.
    interstitialAD->load(engine::AdvertRequest{});
}

bool AdManager::isInterstitialReady() const {
    return interstitialAD && interstitialAD->isLoaded();
}

void AdManager::ShowInterstitialAd() {
    if (isInterstitialReady())
        interstitialAD->show();
    else
        engine::log("TAVRO - Interstitial ad is not ready yet");
}

void AdManager::DestroyInterstitialAd() {
    // The pointer may already be empty, for instance on a first request or after the advert was
    // closed; the call then does nothing.
    if (interstitialAD) interstitialAD->destroy();
    interstitialAD.reset();
}

void AdManager::CreateAndLoadRewardedAd() {
    engine::AdvertSdk* sdk = scene().system<engine::AdvertSdk>();
    if (!sdk) return;
    const engine::Settings* settings = scene().system<engine::Settings>();
    // Assigning drops the manager's hold on the previous rewarded advert without calling destroy
    // on it, unlike the interstitial path.
    rewardedAd = sdk->createRewarded(settings ? settings->rewardedAdUnit : engine::Settings{}.rewardedAdUnit);
    engine::RewardedAdEvents& events = rewardedAd->events;
    events.loaded = toManager(*this, &AdManager::HandleRewardedAdLoaded);
    events.failedToLoad = toManager(*this, &AdManager::HandleRewardedAdFailedToLoad);
    events.opening = toManager(*this, &AdManager::HandleRewardedAdOpening);
    events.failedToShow = toManager(*this, &AdManager::HandleRewardedAdFailedToShow);
    events.userEarnedReward = toManager(*this, &AdManager::HandleUserEarnedReward);
    events.closed = toManager(*this, &AdManager::HandleRewardedAdClosed);
    // As with the interstitial, the handlers must be in place before the load begins.
    rewardedAd->load(engine::AdvertRequest{});
}

void AdManager::UserChoseToWatchAd() {
    // When no advert is ready the request is dropped without a log line, so a caller that wants to
    // tell the player must ask isRewardedAdReady first.
    if (isRewardedAdReady()) rewardedAd->show();
}

bool AdManager::isRewardedAdReady() const {
    return rewardedAd && rewardedAd->isLoaded();
}

void AdManager::HandleOnAdLoaded() {
    engine::log("TAVRO - HandleAdLoaded event received");
}

void AdManager::HandleOnAdFailedToLoad(const engine::AdvertError& error) {
    engine::log("TAVRO - HandleFailedToReceiveAd event received with message: ", error.message);
}

void AdManager::HandleOnAdOpened() {
    engine::log("TAVRO - HandleAdOpened event received");
}

void AdManager::HandleOnAdClosed() {
    engine::log("TAVRO - HandleAdClosed event received");
    // Releases the shown advert but loads no other; the next one needs a call to
    // RequestInterstitial.
    DestroyInterstitialAd();
}

void AdManager::HandleOnAdLeavingApplication() {
    engine::log("TAVRO - HandleAdLeavingApplication event received");
}

void AdManager::HandleRewardedAdLoaded() {
    engine::log("TAVRO - HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad(const engine::AdvertError& error) {
    // A failed load is only logged here; another attempt takes a new call to
    // CreateAndLoadRewardedAd.
    engine::log("TAVRO - HandleRewardedAdFailedToLoad event received with message: ", error.message);
}

void AdManager::HandleRewardedAdOpening() {
    engine::log("TAVRO - HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow(const engine::AdvertError& error) {
    engine::log("TAVRO - HandleRewardedAdFailedToShow event received with message: ", error.message);
}

void AdManager::HandleUserEarnedReward(const engine::AdvertReward& reward) {
    engine::log("HandleRewardedAdRewarded event received for ", reward.amount, " ", reward.type);
    // The reported amount goes to the log alone: a reward of 10 still adds 30 keys. Without a
    // receiver in the scene, none are added.
    if (RewardReceiver* receiver = RewardReceiver::of(scene())) receiver->AddKey(kRewardKeys);
}

void AdManager::HandleRewardedAdClosed() {
    engine::log("TAVRO - HandleRewardedAdClosed event received");
    // Loads the next advert as soon as this one closes, whether or not a reward was earned.
    CreateAndLoadRewardedAd();
}

void AdManager::reflect(engine::Reflect<AdManager>& r) {
    r.operation("RequestInterstitial", &AdManager::RequestInterstitial)
        .operation("LoadInterstitial", &AdManager::LoadInterstitial)
        .operation("ShowInterstitialAd", &AdManager::ShowInterstitialAd)
        .operation("DestroyInterstitialAd", &AdManager::DestroyInterstitialAd)
        .operation("CreateAndLoadRewardedAd", &AdManager::CreateAndLoadRewardedAd)
        .operation("UserChoseToWatchAd", &AdManager::UserChoseToWatchAd);
}

}  // namespace game
