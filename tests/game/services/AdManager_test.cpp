/*
 * Checks how the game's advert manager requests adverts, shows them, pays out keys and reacts to
 * the service's events. Each test first runs a frame or waits for loading, because nothing is
 * requested until the SDK has reported. It then shows an advert or asks for one, taps where needed
 * and lets time pass so that the events arrive. The outcome is read from the log, the advert
 * screen and the player's key count. A second fixture builds the same scene on services whose
 * loads fail.
 */
#include "game/services/AdManager.h"

#include "engine/services/Advert.h"
#include "game/shared/Player.h"
#include "tests/game/services/AdvertScene.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using AdManagerTest = AdvertSceneTest;

TEST_F(AdManagerTest, RequestsOneRewardedAndOneInterstitialOnceTheSdkIsReady) {
    h.frames(1);
    EXPECT_EQ(AdManager::instance, adverts);
    EXPECT_FALSE(adverts->rewardedAd) << "nothing is requested before the SDK reports";
    untilLoaded();
    EXPECT_EQ(h.log().count("TAVRO - HandleRewardedAdLoaded event received"), 1);
    EXPECT_EQ(h.log().count("TAVRO - HandleAdLoaded event received"), 1);
    EXPECT_TRUE(adverts->isRewardedAdReady());
    EXPECT_TRUE(adverts->isInterstitialReady());
}

// A missing interstitial leaves a line in the log, whereas a missing rewarded advert is passed
// over in silence.
TEST_F(AdManagerTest, ShowingTheInterstitialWithNothingLoadedOnlyLogs) {
    h.frames(1);
    adverts->ShowInterstitialAd();
    EXPECT_TRUE(h.log().contains("TAVRO - Interstitial ad is not ready yet"));
    EXPECT_FALSE(screen().visible());
}

TEST_F(AdManagerTest, AClosedInterstitialIsDestroyedAndNotReplacedUntilTheNextRequest) {
    untilLoaded();
    adverts->ShowInterstitialAd();
    h.frames(1);
    EXPECT_TRUE(screen().visible());
    EXPECT_TRUE(h.log().contains("TAVRO - HandleAdOpened event received"));

    // One frame after opening, this tap falls inside the countdown and must be ignored; the same
    // tap five seconds later closes the advert.
    tapClose();
    EXPECT_TRUE(screen().visible()) << "an interstitial cannot be closed during its countdown";
    h.seconds(5.0f);
    tapClose();
    h.frames(1);
    EXPECT_FALSE(screen().visible());
    EXPECT_TRUE(h.log().contains("TAVRO - HandleAdClosed event received"));
    EXPECT_FALSE(adverts->isInterstitialReady());

    adverts->ShowInterstitialAd();  // the next show point, without a preload in between
    // A count of exactly one shows that the first show found its advert and only this second one
    // came up empty.
    EXPECT_EQ(h.log().count("TAVRO - Interstitial ad is not ready yet"), 1);

    adverts->RequestInterstitial();
    h.seconds(1.0f);
    EXPECT_TRUE(adverts->isInterstitialReady()) << "the schedule's preload brings a new one";
}

TEST_F(AdManagerTest, ARewardedAdvertWatchedToTheEndGivesThirtyKeysAndIsReplacedWhenClosed) {
    untilLoaded();
    const int keys = h.player().getKeys();
    const auto first = adverts->rewardedAd;
    adverts->UserChoseToWatchAd();
    h.frames(1);
    EXPECT_TRUE(h.log().contains("TAVRO - HandleRewardedAdOpening event received"));
    // Just past the advert's end: the keys must arrive while it is still on screen, so the reward
    // does not depend on closing it. The last check makes sure that closing and reloading do not
    // pay again.
    h.seconds(10.2f);
    EXPECT_EQ(h.player().getKeys(), keys + 30) << "the SDK reports 10 coins; the game always gives 30 keys";
    EXPECT_TRUE(h.log().contains("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(screen().visible()) << "the player still closes the advert";

    tapClose();
    h.frames(1);
    EXPECT_TRUE(h.log().contains("TAVRO - HandleRewardedAdClosed event received"));
    EXPECT_NE(adverts->rewardedAd, first) << "a new rewarded advert is requested on close";
    h.seconds(1.0f);
    EXPECT_TRUE(adverts->isRewardedAdReady());
    EXPECT_EQ(h.player().getKeys(), keys + 30);
}

TEST_F(AdManagerTest, ARewardedAdvertClosedEarlyGivesNothing) {
    untilLoaded();
    const int keys = h.player().getKeys();
    adverts->UserChoseToWatchAd();
    h.seconds(3.0f);
    tapClose();
    // 3 + 11 = 14 seconds is well past the 10.2 at which a full viewing has paid, so a reward
    // still pending after the close would show up here.
    h.seconds(11.0f);
    EXPECT_FALSE(screen().visible());
    EXPECT_EQ(h.player().getKeys(), keys);
    EXPECT_FALSE(h.log().contains("HandleRewardedAdRewarded"));
    EXPECT_TRUE(h.log().contains("TAVRO - HandleRewardedAdClosed event received"));
    EXPECT_TRUE(adverts->isRewardedAdReady()) << "closed early, it is replaced all the same";
}

TEST_F(AdManagerTest, WatchingWithNoRewardedAdvertLoadedDoesNothing) {
    h.frames(1);
    adverts->UserChoseToWatchAd();
    h.frames(2);
    EXPECT_FALSE(screen().visible());
    for (const std::string& line : h.log().lines())
        EXPECT_EQ(line.find("TAVRO"), std::string::npos) << line;
}

TEST_F(AdManagerTest, TappingTheAdvertReportsLeavingTheApplication) {
    untilLoaded();
    adverts->ShowInterstitialAd();
    h.frames(1);
    h.tapScreen(layout().advert.center());
    h.frames(1);
    EXPECT_TRUE(h.log().contains("TAVRO - HandleAdLeavingApplication event received"));
    EXPECT_TRUE(screen().visible()) << "the advert stays until it is closed";
}

TEST_F(AdManagerTest, GameSoundIsHeldWhileAnAdvertIsInFront) {
    untilLoaded();
    adverts->UserChoseToWatchAd();
    h.frames(1);
    EXPECT_TRUE(h.engine().audio().gameSoundPaused());
    tapClose();
    h.frames(1);
    EXPECT_FALSE(h.engine().audio().gameSoundPaused());
}

TEST_F(AdManagerTest, DestroyedItHearsNothingMore) {
    untilLoaded();
    adverts->CreateAndLoadRewardedAd();
    adverts->CreateAndLoadRewardedAd();  // the first of these is dropped while it loads, not destroyed
    adverts->object().destroy();
    h.frames(1);
    EXPECT_EQ(AdManager::instance, nullptr);
    // Marked after the destruction, so the lines logged by the earlier loads are not searched.
    const size_t before = h.log().lines().size();
    h.seconds(2.0f);  // the dropped advert still finishes loading, with nobody to hear it
    const auto lines = h.log().lines();
    for (size_t i = before; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("TAVRO"), std::string::npos) << lines[i];
}

class FailingAdvertsTest : public AdvertSceneTest {
protected:
    FailingAdvertsTest() : AdvertSceneTest(failing()) {}
    // Static because it runs to build the base class's argument, before the fixture itself exists.
    static engine::ServicesConfig failing() {
        engine::ServicesConfig config = memoryServices();
        config.settings.advertFailureMessage = "No fill today";
        return config;
    }
};

TEST_F(FailingAdvertsTest, FailedLoadsOnlyLogTheirMessages) {
    untilLoaded();
    EXPECT_TRUE(
        h.log().contains("TAVRO - HandleRewardedAdFailedToLoad event received with message: No fill today"));
    EXPECT_TRUE(
        h.log().contains("TAVRO - HandleFailedToReceiveAd event received with message: No fill today"));
    // Loads elsewhere finish within a second, so a retry would have failed again by now and raised
    // the count to 2.
    h.seconds(3.0f);
    EXPECT_EQ(
        h.log().count("TAVRO - HandleRewardedAdFailedToLoad event received with message: No fill today"), 1)
        << "a failed load is not retried on its own";
    adverts->UserChoseToWatchAd();
    adverts->ShowInterstitialAd();
    h.frames(1);
    EXPECT_FALSE(screen().visible());
}

}  // namespace
}  // namespace game::test
