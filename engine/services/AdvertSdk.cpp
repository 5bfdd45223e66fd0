/*
 * Plays an advertising network on the frame clock: tick() counts down initialisation, the pending
 * loads and the screen, and what falls due is posted to the main-thread queue. A load waits in
 * loads_ until finishLoad() picks its outcome. A shown advert is held in onScreen_, and the
 * screen's hooks turn the end of its countdown, its closing and its taps into the advert's events.
 * Advert events go through deliver(), which drops them once the advert is destroyed.
 * Initialisation has to complete before a load can succeed.
 */
#include "engine/services/AdvertSdk.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// "rewarded advert "unit-id"" for log lines.
std::string describe(const Advert& advert) {
    const char* kind = advert.format() == AdvertFormat::Rewarded ? "rewarded" : "interstitial";
    return std::string(kind) + " advert \"" + advert.adUnitId() + "\"";
}

// Runs a copy of the handler, so that a handler which replaces itself does not run freed code.
template <class Handler, class... Args>
void call(const Handler& handler, const Args&... args) {
    // An empty handler tests false, so an event the game did not subscribe to is skipped.
    if (Handler copy = handler) copy(args...);
}

// NaN fails the comparison too, so it becomes 0 like a negative time, and the wait ends on the
// next tick.
float nonNegative(float seconds) { return seconds > 0 ? seconds : 0.0f; }

}  // namespace

std::shared_ptr<AdvertSdk> AdvertSdk::create(MainThreadQueue& queue, AdvertSimulation simulation) {
    // make_shared cannot reach the private constructor. A shared_ptr has to own the SDK because
    // adverts are given weak_from_this().
    return std::shared_ptr<AdvertSdk>(new AdvertSdk(queue, std::move(simulation)));
}

// The parameter has been moved from by the time the generator is seeded, so the seed is read from
// the member. It is read only here; changing it later does not restart the draws.
AdvertSdk::AdvertSdk(MainThreadQueue& queue, AdvertSimulation simulation)
    : queue_(queue), simulation_(std::move(simulation)), fillDraws_(simulation_.seed) {}

void AdvertSdk::initialise(InitCallback onComplete) {
    // Stored before the switch, so that the Done case finds it in the list and posts it.
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
    switch (initState_) {
        case InitState::NotStarted:
            initState_ = InitState::Running;
            initSecondsLeft_ = nonNegative(simulation_.initialiseSeconds);
            break;
        case InitState::Running:
            break;  // the callback joins the pending ones
        case InitState::Done:
            finishInitialisation();
            break;
    }
}

std::shared_ptr<InterstitialAd> AdvertSdk::createInterstitial(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(weak_from_this(), std::move(adUnitId)));
}

std::shared_ptr<RewardedAd> AdvertSdk::createRewarded(std::string adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(weak_from_this(), std::move(adUnitId)));
}

void AdvertSdk::tick(float dt) {
    if (!(dt > 0)) dt = 0;  // also catches NaN
    if (initState_ == InitState::Running) {
        initSecondsLeft_ -= dt;
        if (initSecondsLeft_ <= 0) finishInitialisation();
    }

    // Loads that are due finish in the order they were started.
    std::vector<std::shared_ptr<Advert>> due;
    for (PendingLoad& load : loads_) {
        load.secondsLeft -= dt;
        // With loadSeconds 1.5 and ticks of 0.5, the time left goes 1.0, 0.5, 0, and the load is
        // due on the third tick.
        if (load.secondsLeft <= 0) due.push_back(load.advert);
    }
    // Uses the same test as the loop above, so exactly the collected loads go; due still holds
    // their adverts.
    std::erase_if(loads_, [](const PendingLoad& load) { return load.secondsLeft <= 0; });
    for (const auto& advert : due) finishLoad(advert);

    screen_.tick(dt);
    // Closes by the same call as the player's press, and after the countdown has run, so a reward
    // is queued before the closed event.
    if (simulation_.closeWhenFinished && screen_.visible() && screen_.watchedToEnd()) screen_.pressClose();
}

void AdvertSdk::finishInitialisation() {
    // Later calls skip this block and only post the callbacks that have gathered since. Being
    // offline still ends in Done; the status tells the game, and loads then fail.
    if (initState_ != InitState::Done) {
        initState_ = InitState::Done;
        log("ADVERT: simulated advertising SDK initialised (fill rate ", simulation_.fillRate,
            simulation_.offline ? ", offline)" : ")");
    }
    const AdvertInitStatus status{!simulation_.offline, simulation_.offline ? "simulated advertising SDK offline"
                                                                            : "simulated advertising SDK ready"};
    for (InitCallback& callback : initCallbacks_) {
        queue_.post([callback = std::move(callback), status] { callback(status); });
    }
    // The callbacks were moved into the tasks; the emptied entries must not be posted again by a
    // later initialise().
    initCallbacks_.clear();
}

void AdvertSdk::startLoad(Advert& advert) {
    switch (advert.state_) {
        case AdvertState::Loading:
        case AdvertState::Showing:
            log("ADVERT: ", describe(advert), " load ignored: it is ",
                advert.state_ == AdvertState::Loading ? "already loading" : "on screen");
            return;
        case AdvertState::Destroyed:
            log("ADVERT: ", describe(advert), " load ignored: it is destroyed");
            return;
        // Any other state starts afresh. An advert already loaded goes back to Loading and cannot
        // be shown until the new load is delivered.
        default:
            break;
    }
    // Set before the checks below, so even an immediate failure stays Loading until its event
    // runs, and a second load before then is ignored.
    advert.state_ = AdvertState::Loading;
    std::shared_ptr<Advert> self = advert.shared_from_this();
    if (advert.adUnitId().empty()) {
        deliverFailedToLoad(self, "Invalid ad unit id");
    } else if (!isInitialised()) {
        deliverFailedToLoad(self, "The advertising SDK is not initialised");
    } else {
        // The waiting time is fixed here, but the outcome is chosen in finishLoad() from the
        // settings of that moment.
        loads_.push_back({std::move(self), nonNegative(simulation_.loadSeconds)});
    }
}

void AdvertSdk::finishLoad(const std::shared_ptr<Advert>& advert) {
    std::string failure = loadFailure();
    if (failure.empty()) {
        deliverLoaded(advert);
    } else {
        deliverFailedToLoad(advert, std::move(failure));
    }
}

// Returns an empty text for success. Offline wins over a forced failure, and both return before
// the draw, so they use up no random number.
std::string AdvertSdk::loadFailure() {
    if (simulation_.offline) return "Network error: the device is offline";
    if (!simulation_.forcedFailure.empty()) return simulation_.forcedFailure;
    const float fillRate = std::clamp(simulation_.fillRate, 0.0f, 1.0f);
    // With a fill rate of 0.8 a draw of 0.7 is filled and 0.9 is not; a rate of 0 fills nothing.
    if (std::uniform_real_distribution<float>(0.0f, 1.0f)(fillDraws_) < fillRate) return {};
    return "No fill";
}

void AdvertSdk::show(Advert& advert) {
    if (advert.state_ == AdvertState::Destroyed) return;
    if (screen_.visible()) {
        refuseShow(advert, "another advert is on screen");
        return;
    }
    if (advert.state_ != AdvertState::Loaded) {
        refuseShow(advert, "it is not loaded");
        return;
    }
    // Set at once, not with the queued opening event, so a load before the queue runs is already
    // refused.
    advert.state_ = AdvertState::Showing;
    onScreen_ = advert.shared_from_this();
    const bool rewarded = advert.format() == AdvertFormat::Rewarded;

    AdvertScreen::Hooks hooks;
    hooks.finished = [this, rewarded] {
        if (!rewarded || !onScreen_) return;
        const AdvertReward reward{simulation_.rewardAmount, simulation_.rewardType};
        deliver(onScreen_, [reward](Advert& a) { call(static_cast<RewardedAd&>(a).events.userEarnedReward, reward); });
    };
    hooks.closed = [this] {
        // Empties onScreen_ while the local pointer keeps the advert alive for its last event.
        // Spent means it must be loaded again before another show.
        std::shared_ptr<Advert> closed = std::move(onScreen_);
        onScreen_.reset();
        closed->state_ = AdvertState::Spent;
        setGameSoundPaused(false);
        deliver(closed, [](Advert& a) { call(a.commonEvents().closed); });
    };
    hooks.pressed = [this] {
        deliver(onScreen_, [](Advert& a) { call(a.commonEvents().leavingApplication); });
    };
    screen_.open(advert.format(), advert.adUnitId(),
                 nonNegative(rewarded ? simulation_.rewardedSeconds : simulation_.interstitialSeconds), std::move(hooks));
    setGameSoundPaused(true);
    deliver(onScreen_, [](Advert& a) { call(a.commonEvents().opening); });
}

// The advert's state is left alone, so a loaded one can be shown later. An interstitial gets only
// the log line, a rewarded advert also an event.
void AdvertSdk::refuseShow(Advert& advert, const std::string& reason) {
    log("ADVERT: ", describe(advert), " not shown: ", reason);
    if (advert.format() != AdvertFormat::Rewarded) return;
    const AdvertError error{"The rewarded advert cannot be shown: " + reason};
    deliver(advert.shared_from_this(),
            [error](Advert& a) { call(static_cast<RewardedAd&>(a).events.failedToShow, error); });
}

void AdvertSdk::destroyed(Advert& advert) {
    std::erase_if(loads_, [&](const PendingLoad& load) { return load.advert.get() == &advert; });
    if (onScreen_.get() == &advert) {
        // dismiss() runs no hook, so the clean-up done by the closed hook is repeated here,
        // without an event.
        screen_.dismiss();
        onScreen_.reset();
        setGameSoundPaused(false);
    }
}

void AdvertSdk::setGameSoundPaused(bool paused) {
    // Only pausing needs the game's consent: if the option is turned off while an advert is up,
    // the sound still resumes.
    if (paused == gameSoundPaused_ || (paused && !pauseGameSound_)) return;
    gameSoundPaused_ = paused;
    call(onPauseGameSound, paused);
}

void AdvertSdk::deliver(const std::shared_ptr<Advert>& advert, std::function<void(Advert&)> f) {
    // The task owns a reference to the advert and none to the SDK; the state is tested when it
    // runs, so destroying the advert after posting still silences it.
    queue_.post([advert, f = std::move(f)] {
        if (advert->state_ != AdvertState::Destroyed) f(*advert);
    });
}

void AdvertSdk::deliverLoaded(const std::shared_ptr<Advert>& advert) {
    log("ADVERT: ", describe(*advert), " loaded");
    deliver(advert, [](Advert& a) {
        a.state_ = AdvertState::Loaded;
        call(a.commonEvents().loaded);
    });
}

void AdvertSdk::deliverFailedToLoad(const std::shared_ptr<Advert>& advert, std::string message) {
    log("ADVERT: ", describe(*advert), " failed to load: ", message);
    deliver(advert, [error = AdvertError{std::move(message)}](Advert& a) {
        a.state_ = AdvertState::Failed;
        call(a.commonEvents().failedToLoad, error);
    });
}

}  // namespace engine
