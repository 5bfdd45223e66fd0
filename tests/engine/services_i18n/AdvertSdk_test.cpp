/*
 * Drives the simulated advertising SDK by hand, with no real time passing: tick moves its clock,
 * and draining the queue delivers its events to the game. The fixture joins the two into frames
 * and writes the delivered events down as short texts, which the tests compare in order. A test
 * usually initialises the SDK, loads an advert, shows it and then works the screen as a player
 * would. Much of what is checked lies between a tick and the next drain, when the SDK has finished
 * something that the game has not yet heard of.
 */
#include "engine/services/AdvertSdk.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace engine {
namespace {

// Short, binary-exact times so that the steps below land exactly on them.
AdvertSimulation quickSimulation() {
    // The times are all multiples of the quarter-second frame: initialising takes two frames, a
    // load four, an interstitial eight and a rewarded advert sixteen.
    AdvertSimulation simulation;
    simulation.initialiseSeconds = 0.5f;
    simulation.loadSeconds = 1.0f;
    simulation.interstitialSeconds = 2.0f;
    simulation.rewardedSeconds = 4.0f;
    simulation.rewardAmount = 10;
    simulation.rewardType = "coins";
    return simulation;
}

// An SDK, its main-thread queue, and a record of the events that reached the game.
class AdvertSdkTest : public testing::Test {
protected:
    // Must be declared before sdk, whose initialiser uses it.
    MainThreadQueue queue;
    std::shared_ptr<AdvertSdk> sdk = AdvertSdk::create(queue, quickSimulation());
    // Filled by the handlers, so it holds what was delivered, in order, and not what is still
    // queued.
    std::vector<std::string> events;

    // One frame of the runtime: the queue drains, then the SDK advances.
    void frame(float dt = 0.25f) {
        // Draining comes first, so whatever this tick completes reaches the game in the next frame
        // at the earliest.
        queue.drain();
        sdk->tick(dt);
    }
    void seconds(float total) {
        // Runs total / 0.25 frames, so 1.0 gives four and 0 gives none. Events from the last tick
        // are still queued afterwards, which is why callers often drain once more.
        for (float t = 0; t < total; t += 0.25f) frame();
    }
    void initialise() {
        // Starts without a callback, for tests that do not care about the completion.
        sdk->initialise({});
        seconds(0.5f);
        queue.drain();
        // A failure here ends the helper, while the calling test carries on.
        ASSERT_TRUE(sdk->isInitialised());
    }

    template <class Events>
    void record(Events& e, const std::string& name) {
        // The handlers copy the name, because they run at a later drain, when the caller's string
        // may be gone. They also point at the fixture, which has to outlive the queue's work.
        e.loaded = [this, name] { events.push_back(name + " loaded"); };
        e.failedToLoad = [this, name](const AdvertError& error) {
            events.push_back(name + " failedToLoad: " + error.message);
        };
        e.opening = [this, name] { events.push_back(name + " opening"); };
        e.closed = [this, name] { events.push_back(name + " closed"); };
        e.leavingApplication = [this, name] { events.push_back(name + " leavingApplication"); };
        // Interstitial events lack these two handlers, so the branch must be dropped at compile
        // time for the template to build.
        if constexpr (std::is_same_v<Events, RewardedAdEvents>) {
            e.failedToShow = [this, name](const AdvertError& error) {
                events.push_back(name + " failedToShow: " + error.message);
            };
            e.userEarnedReward = [this, name](const AdvertReward& reward) {
                // The stream prints a whole amount without decimals, giving "rewarded
                // userEarnedReward 10 coins".
                std::ostringstream line;
                line << name << " userEarnedReward " << reward.amount << ' ' << reward.type;
                events.push_back(line.str());
            };
        }
    }
    std::shared_ptr<InterstitialAd> interstitial(const std::string& unit = "interstitial-unit") {
        auto ad = sdk->createInterstitial(unit);
        // The handlers go in before the advert is handed out, so a failure raised as soon as it
        // loads is recorded too.
        record(ad->events, "interstitial");
        return ad;
    }
    std::shared_ptr<RewardedAd> rewarded(const std::string& unit = "rewarded-unit") {
        auto ad = sdk->createRewarded(unit);
        record(ad->events, "rewarded");
        return ad;
    }
    template <class Ad>
    void loadNow(Ad& ad) {
        ad.load();
        // Four frames finish the load, but the advert counts as loaded only after the drain that
        // follows.
        seconds(1.0f);
        queue.drain();
        ASSERT_TRUE(ad.isLoaded());
        // Forgets the loading events, so a test that goes on to show the advert sees just what
        // comes after.
        events.clear();
    }
    // The events the next drain delivers; nothing reaches the game before it.
    std::vector<std::string> delivered() {
        // Returns the events added by this one drain; those from earlier drains stay in the record
        // but are left out.
        const size_t before = events.size();
        queue.drain();
        return {events.begin() + static_cast<long>(before), events.end()};
    }
    using Events = std::vector<std::string>;
};

TEST_F(AdvertSdkTest, InitialisationCompletesAfterItsDelayOnTheNextDrain) {
    int completions = 0;
    AdvertInitStatus status;
    sdk->initialise([&](const AdvertInitStatus& s) {
        ++completions;
        status = s;
    });
    // The first frame reaches 0.25 seconds of the 0.5 needed, and the second completes it.
    frame();
    EXPECT_FALSE(sdk->isInitialised());
    frame();
    EXPECT_TRUE(sdk->isInitialised());
    EXPECT_EQ(completions, 0) << "the callback waits for the main-thread queue";
    queue.drain();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(status.online);

    // Nothing is left to wait for, but the callback still goes through the queue instead of
    // running inside the call, so the count stays at 1 until the drain.
    sdk->initialise([&](const AdvertInitStatus&) { ++completions; });  // again, once done
    EXPECT_EQ(completions, 1);
    queue.drain();
    EXPECT_EQ(completions, 2);
}

TEST_F(AdvertSdkTest, ALoadCompletesAfterTheLoadDelayAndIsLoadedOnlyOnceTheGameIsTold) {
    initialise();
    auto ad = interstitial();
    ad->load();
    EXPECT_EQ(ad->state(), AdvertState::Loading);
    // Three of the four frames, one short of the load time.
    seconds(0.75f);
    EXPECT_TRUE(delivered().empty());
    // Ticking without a drain completes the load and leaves its event in the queue, which makes
    // the gap between the two visible.
    sdk->tick(0.25f);
    EXPECT_FALSE(ad->isLoaded()) << "not before the game hears of it";
    EXPECT_EQ(delivered(), Events{"interstitial loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdvertSdkTest, FailingLoadsReportTheirMessage) {
    struct Case {
        const char* what;
        void (*configure)(AdvertSimulation&);
        std::string adUnit;
        bool initialised;
        // Zero marks failures that load raises at once, without waiting for the load delay. They
        // still reach the game through the queue.
        float secondsUntilFailure;
        std::string message;
    };
    const Case cases[] = {
        {"no fill", [](AdvertSimulation& s) { s.fillRate = 0; }, "unit", true, 1.0f, "No fill"},
        {"forced failure", [](AdvertSimulation& s) { s.forcedFailure = "Internal error"; }, "unit", true, 1.0f,
         "Internal error"},
        {"offline", [](AdvertSimulation& s) { s.offline = true; }, "unit", true, 1.0f,
         "Network error: the device is offline"},
        {"no ad unit id", [](AdvertSimulation&) {}, "", true, 0.0f, "Invalid ad unit id"},
        {"before initialisation", [](AdvertSimulation&) {}, "unit", false, 0.0f,
         "The advertising SDK is not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new SDK for each case drops the previous case's simulation settings and its
        // initialised state.
        sdk = AdvertSdk::create(queue, quickSimulation());
        c.configure(sdk->simulation());
        events.clear();
        if (c.initialised) initialise();
        auto ad = rewarded(c.adUnit);
        ad->load();
        if (c.secondsUntilFailure > 0) {
            // Stops at 0.75 seconds to show that the failure does not come early; the single tick
            // below then reaches the full second.
            seconds(c.secondsUntilFailure - 0.25f);
            EXPECT_TRUE(delivered().empty());
            sdk->tick(0.25f);
        }
        EXPECT_EQ(delivered(), Events{"rewarded failedToLoad: " + c.message});
        EXPECT_EQ(ad->state(), AdvertState::Failed);
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST_F(AdvertSdkTest, FillRateDrawsFollowTheSeedAndTheRate) {
    // Builds an SDK with the given seed, loads 400 adverts and returns one character for each, L
    // for filled and a dash for not, so that whole runs can be compared as strings.
    auto outcomes = [this](uint32_t seed) {
        AdvertSimulation simulation = quickSimulation();
        simulation.fillRate = 0.5f;
        simulation.seed = seed;
        sdk = AdvertSdk::create(queue, simulation);
        initialise();
        std::vector<std::shared_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 400; ++i) {
            ads.push_back(sdk->createInterstitial("unit"));
            ads.back()->load();
        }
        // The loads were all requested at the same moment, so one load delay finishes the whole
        // batch.
        seconds(1.0f);
        queue.drain();
        std::string pattern;
        for (const auto& ad : ads) pattern += ad->isLoaded() ? 'L' : '-';
        return pattern;
    };
    const std::string first = outcomes(7);
    EXPECT_EQ(outcomes(7), first) << "the same seed repeats the same fills";
    EXPECT_NE(outcomes(8), first);
    const auto filled = std::count(first.begin(), first.end(), 'L');
    // A rate of one half gives 200 fills on average with a standard deviation of 10, so the bounds
    // lie six deviations away. The fixed seed keeps the count the same from run to run.
    EXPECT_GT(filled, 140);
    EXPECT_LT(filled, 260);
}

TEST_F(AdvertSdkTest, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    initialise();
    std::vector<bool> pauses;
    sdk->onPauseGameSound = [&](bool paused) { pauses.push_back(paused); };
    sdk->setPauseGameSoundWhileShowing(true);
    auto ad = interstitial();
    loadNow(*ad);

    ad->show();
    // One reference serves the whole test, because the screen it names keeps changing with the
    // ticks and presses below.
    const AdvertScreen& screen = sdk->screen();
    EXPECT_TRUE(screen.visible());
    EXPECT_EQ(screen.format(), AdvertFormat::Interstitial);
    EXPECT_EQ(screen.adUnitId(), "interstitial-unit");
    EXPECT_FLOAT_EQ(screen.secondsLeft(), 2.0f);
    // The sound callback runs inside show itself, without a drain, while the opening event waits
    // in the queue.
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(delivered(), Events{"interstitial opening"});

    // Uses 1.5 of the 2 seconds, leaving 0.5 on the countdown.
    sdk->tick(1.5f);
    EXPECT_FLOAT_EQ(screen.secondsLeft(), 0.5f);
    EXPECT_FALSE(screen.canClose());
    // A refused press returns false and must leave the screen up.
    EXPECT_FALSE(sdk->screen().pressClose());
    EXPECT_TRUE(screen.visible());

    // Brings the total to exactly 2 seconds, the first moment at which closing is allowed.
    sdk->tick(0.5f);
    EXPECT_TRUE(screen.canClose());
    EXPECT_TRUE(sdk->screen().pressClose());
    EXPECT_FALSE(screen.visible());
    EXPECT_FALSE(screen.closedEarly());
    // The sound resumes with the press, again ahead of the queued closed event.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(delivered(), Events{"interstitial closed"});
    EXPECT_EQ(ad->state(), AdvertState::Spent);
    EXPECT_FALSE(ad->isLoaded()) << "an advert plays once";
}

TEST_F(AdvertSdkTest, ARewardedAdvertGrantsItsRewardOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        float watchedSeconds;
        Events expected;
    };
    // The middle case stops one frame before the end, at 3.75 of 4 seconds, and must earn nothing.
    const Case cases[] = {
        {"watched to the end", 4.0f,
         {"rewarded opening", "rewarded userEarnedReward 10 coins", "rewarded closed"}},
        {"closed a moment early", 3.75f, {"rewarded opening", "rewarded closed"}},
        {"closed at once", 0.0f, {"rewarded opening", "rewarded closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdk = AdvertSdk::create(queue, quickSimulation());
        initialise();
        auto ad = rewarded();
        loadNow(*ad);
        ad->show();
        seconds(c.watchedSeconds);
        EXPECT_TRUE(sdk->screen().canClose()) << "a rewarded advert can always be closed";
        EXPECT_TRUE(sdk->screen().pressClose());
        // Runs on past the full length, so a countdown that survived the closing would still grant
        // its reward here.
        seconds(5.0f);  // nothing more comes later
        queue.drain();
        EXPECT_EQ(events, c.expected);
        // Two expected events mean that no reward was earned, and three that it was, so the length
        // of the list tells which way the screen must have ended.
        EXPECT_EQ(sdk->screen().closedEarly(), c.expected.size() == 2);
        EXPECT_EQ(sdk->screen().watchedToEnd(), c.expected.size() == 3);
    }
}

TEST_F(AdvertSdkTest, EventsRunWhereTheQueueIsDrainedAndOnlyThen) {
    initialise();
    auto ad = rewarded();
    std::vector<std::thread::id> threads;
    // These handlers replace the recording ones, so the test looks at thread ids instead of event
    // texts.
    ad->events.loaded = [&] { threads.push_back(std::this_thread::get_id()); };
    ad->events.opening = [&] { threads.push_back(std::this_thread::get_id()); };
    ad->events.userEarnedReward = [&](const AdvertReward&) { threads.push_back(std::this_thread::get_id()); };
    ad->events.closed = [&] { threads.push_back(std::this_thread::get_id()); };

    // The SDK works on this thread; the game's main thread drains the queue after each step.
    std::thread::id mainThread;
    auto drainOnMainThread = [&] {
        std::thread main([&] {
            mainThread = std::this_thread::get_id();
            queue.drain();
        });
        // Joining finishes the drain before the test goes on, so the list of ids needs no lock.
        main.join();
    };
    ad->load();
    // One long tick completes the load just as four short ones would.
    sdk->tick(1.0f);
    EXPECT_TRUE(threads.empty());
    drainOnMainThread();
    ad->show();
    sdk->tick(4.0f);
    sdk->screen().pressClose();
    // The one entry is the loaded event from the first drain.
    EXPECT_EQ(threads.size(), 1u) << "opening, reward and closed wait for the drain";
    drainOnMainThread();
    ASSERT_EQ(threads.size(), 4u);
    // This thread is still running, so its id cannot have been reused by either draining thread.
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
    // Each drain uses a thread of its own and overwrites mainThread, so only events from the
    // second drain can be compared with it.
    EXPECT_EQ(threads.back(), mainThread);
}

TEST_F(AdvertSdkTest, ShowingWhatCannotBeShown) {
    initialise();
    // Created but never loaded, so the refusal depends on its state alone.
    auto notLoaded = rewarded("not-loaded");
    LogCapture log;
    notLoaded->show();
    EXPECT_EQ(delivered(), Events{"rewarded failedToShow: The rewarded advert cannot be shown: it is not loaded"});
    EXPECT_FALSE(sdk->screen().visible());

    auto quiet = interstitial("quiet");
    quiet->show();
    EXPECT_TRUE(delivered().empty()) << "an interstitial that cannot show raises nothing";
    EXPECT_TRUE(log.contains("ADVERT: interstitial advert \"quiet\" not shown: it is not loaded"));

    auto first = interstitial();
    auto second = rewarded();
    loadNow(*first);
    loadNow(*second);
    first->show();
    // The second advert is loaded, so the occupied screen is the only reason left to refuse it.
    second->show();
    EXPECT_EQ(delivered(), (Events{"interstitial opening",
                                   "rewarded failedToShow: The rewarded advert cannot be shown: another advert is on screen"}));
    EXPECT_TRUE(second->isLoaded()) << "it stays ready for later";
}

TEST_F(AdvertSdkTest, ADestroyedAdvertFallsSilent) {
    initialise();
    std::vector<bool> pauses;
    sdk->onPauseGameSound = [&](bool paused) { pauses.push_back(paused); };
    sdk->setPauseGameSoundWhileShowing(true);

    auto whileLoading = interstitial();
    whileLoading->load();
    // Halfway through the load, so the SDK still counts it as pending when it is destroyed.
    sdk->tick(0.5f);
    whileLoading->destroy();
    EXPECT_EQ(sdk->pendingLoads(), 0u) << "the SDK lets go of a destroyed advert at once";

    auto beforeDelivery = interstitial();
    beforeDelivery->load();
    sdk->tick(1.0f);  // loaded on the SDK's side, not yet delivered
    beforeDelivery->destroy();
    whileLoading->load();  // refused: destroyed

    auto onScreen = rewarded();
    loadNow(*onScreen);
    onScreen->show();
    // Destroying the advert on screen must take the screen down and give the sound back, since no
    // press on close will come.
    onScreen->destroy();
    EXPECT_FALSE(sdk->screen().visible());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "the game's sound comes back";

    // Longer than the load and the countdown together with nothing left to stop early, so late
    // events would have time to appear.
    seconds(5.0f);
    queue.drain();
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(sdk->pendingLoads(), 0u);
    EXPECT_EQ(onScreen->state(), AdvertState::Destroyed);
}

TEST_F(AdvertSdkTest, AnAdvertDroppedWhileLoadingStillFinishes) {
    // The game replaces its rewarded advert without destroying the old one; the old one's events
    // still reach the handlers it was given.
    initialise();
    // A weak pointer watches the advert without keeping it alive.
    std::weak_ptr<RewardedAd> dropped;
    {
        auto ad = rewarded();
        ad->load();
        dropped = ad;
    }
    // The test's own pointer is gone, so the SDK itself must be holding the advert while it loads.
    EXPECT_FALSE(dropped.expired());
    seconds(1.0f);
    EXPECT_EQ(delivered(), Events{"rewarded loaded"});
    // The recording handlers hold the fixture and not the advert, so they do not keep it alive in
    // a circle.
    EXPECT_TRUE(dropped.expired()) << "freed once nothing holds it";
}

TEST_F(AdvertSdkTest, LoadingTwiceAtOnceIsIgnoredAndASpentAdvertLoadsAgain) {
    initialise();
    auto ad = interstitial();
    LogCapture log;
    ad->load();
    ad->load();
    EXPECT_TRUE(log.contains("ADVERT: interstitial advert \"interstitial-unit\" load ignored: it is already loading"));
    seconds(1.0f);
    // Exactly one event arrives, which shows that the second call did not start a load of its own.
    EXPECT_EQ(delivered(), Events{"interstitial loaded"});

    ad->show();
    sdk->tick(2.0f);
    sdk->screen().pressClose();
    queue.drain();
    // The advert has been shown and closed by now, and the same object may load again instead of
    // being replaced.
    ad->load();
    seconds(1.0f);
    queue.drain();
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdvertSdkTest, TappingTheAdvertLeavesTheApplicationAndTheScreenStays) {
    initialise();
    auto ad = interstitial();
    loadNow(*ad);
    ad->show();
    // The tap comes before any of the countdown has passed; unlike closing, it does not have to
    // wait.
    sdk->screen().pressAdvert();
    EXPECT_EQ(delivered(), (Events{"interstitial opening", "interstitial leavingApplication"}));
    EXPECT_TRUE(sdk->screen().visible());
}

TEST_F(AdvertSdkTest, SoundIsLeftAloneUnlessTheGameAsks) {
    initialise();
    int calls = 0;
    // The callback is installed, but setPauseGameSoundWhileShowing is never called, so the default
    // of leaving the sound alone is what is tested.
    sdk->onPauseGameSound = [&](bool) { ++calls; };
    auto ad = interstitial();
    loadNow(*ad);
    ad->show();
    sdk->tick(2.0f);
    sdk->screen().pressClose();
    EXPECT_EQ(calls, 0);
}

TEST_F(AdvertSdkTest, UnattendedRunsCloseTheScreenAtTheEndOfTheCountdown) {
    // Changes the SDK's live settings after it was created, but before an advert is shown.
    sdk->simulation().closeWhenFinished = true;
    initialise();
    auto ad = rewarded();
    loadNow(*ad);
    ad->show();
    // Sixteen frames use up the countdown exactly, and the screen must close without a press.
    seconds(4.0f);
    EXPECT_FALSE(sdk->screen().visible());
    queue.drain();
    // The order matters to the game: the reward has to arrive before the closed event.
    EXPECT_EQ(events, (Events{"rewarded opening", "rewarded userEarnedReward 10 coins", "rewarded closed"}));
}

}  // namespace
}  // namespace engine
