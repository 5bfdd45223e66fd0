#pragma once
// The adverts of the simulated advertising SDK (AdvertSdk.h creates them): an interstitial, shown
// full-screen between levels, and a rewarded advert, which grants its reward only when watched to
// the end. Each is made for one ad unit id, loaded, shown once, and then spent.
//
// Events are plain callbacks set by the game; they always run on the main thread, from the
// main-thread queue, never inside load(), show() or the SDK's tick. A handler must not hold its
// own advert's shared_ptr (that would keep the advert alive for ever).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AdvertSdk;

enum class AdvertFormat { Interstitial, Rewarded };

enum class AdvertState {
    Idle,       // created, nothing loaded yet
    Loading,    // a load is under way
    Loaded,     // ready to show
    Failed,     // the last load failed; load() again to retry
    Showing,    // on the advert screen
    Spent,      // shown and closed: an advert plays once
    Destroyed,  // destroyed: no more events
};

// What to ask the advert network for; the simulation serves every request alike.
struct AdvertRequest {
    std::vector<std::string> keywords;
};

struct AdvertError {
    std::string message;
};

struct AdvertReward {
    double amount = 0;
    std::string type;
};

// Events of every advert.
struct AdvertEvents {
    std::function<void()> loaded;
    std::function<void(const AdvertError&)> failedToLoad;
    std::function<void()> opening;             // the advert screen opened
    std::function<void()> closed;              // the player closed the advert screen
    std::function<void()> leavingApplication;  // the player tapped the advert and leaves for its page
};

// Events of a rewarded advert.
struct RewardedAdEvents : AdvertEvents {
    std::function<void(const AdvertError&)> failedToShow;
    std::function<void(const AdvertReward&)> userEarnedReward;  // watched to the end
};

class Advert : public std::enable_shared_from_this<Advert> {
public:
    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    [[nodiscard]] AdvertFormat format() const { return format_; }
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] AdvertState state() const { return state_; }
    // Loaded and not yet shown.
    [[nodiscard]] bool isLoaded() const { return state_ == AdvertState::Loaded; }

    // Starts loading; loaded or failedToLoad follows. Ignored (and logged) while loading, showing
    // or destroyed; loading a loaded or spent advert fetches a fresh one.
    void load(const AdvertRequest& request = {});
    // Stops everything: a pending load is dropped, an advert on screen is taken down without a
    // closed event, and no event of this advert runs any more.
    void destroy();

protected:
    Advert(std::weak_ptr<AdvertSdk> sdk, AdvertFormat format, std::string adUnitId);
    // Puts the advert on the advert screen; the SDK decides whether it can.
    void requestShow();
    [[nodiscard]] virtual AdvertEvents& commonEvents() = 0;

private:
    friend class AdvertSdk;

    std::weak_ptr<AdvertSdk> sdk_;
    AdvertFormat format_;
    std::string adUnitId_;
    AdvertState state_ = AdvertState::Idle;
};

class InterstitialAd final : public Advert {
public:
    AdvertEvents events;

    // Shows the advert if it is loaded; otherwise logs and does nothing.
    void show() { requestShow(); }

private:
    friend class AdvertSdk;
    InterstitialAd(std::weak_ptr<AdvertSdk> sdk, std::string adUnitId)
        : Advert(std::move(sdk), AdvertFormat::Interstitial, std::move(adUnitId)) {}
    AdvertEvents& commonEvents() override { return events; }
};

class RewardedAd final : public Advert {
public:
    RewardedAdEvents events;

    // Shows the advert if it is loaded; otherwise failedToShow follows.
    void show() { requestShow(); }

private:
    friend class AdvertSdk;
    RewardedAd(std::weak_ptr<AdvertSdk> sdk, std::string adUnitId)
        : Advert(std::move(sdk), AdvertFormat::Rewarded, std::move(adUnitId)) {}
    AdvertEvents& commonEvents() override { return events; }
};

}  // namespace engine
