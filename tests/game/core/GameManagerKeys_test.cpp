// Hints and keys: the hint button and its price, the extra hint, the key counter, keys added from
// anywhere, the key shop and its rewarded advert, the hint bubbles and the hint button's hop.

#include "engine/services/Advert.h"
#include "engine/services/AdvertSdk.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/shared/Player.h"
#include "tests/game/core/FlowHarness.h"

#include <gtest/gtest.h>
#include <thread>

namespace game::test {
namespace {

// The number on screen, as opposed to player().getKeys(), which reads the save. Tests compare
// both, since one could change without the other.
std::string counter(FlowHarness& h) {
    return h.at("Counter/KeyCount").getComponent<engine::Text>()->text;
}

// The key count goes into the store before the scene loads, so the counter starts from it.
// progressIndex stays unset, which is why Play leads straight into the first level and not to the
// list.
void playFirstLevelWithKeys(FlowHarness& h, int keys) {
    h.store().setInt("keyCount", keys);
    h.loadFlowScene();
    h.tapElement("UI/IntroGame/btnPlay");
    ASSERT_NE(h.level(), nullptr);
}

TEST(GameManagerKeys, HintCostsThirtyOncePerVisit) {
    FlowHarness h;
    playFirstLevelWithKeys(h, 50);
    EXPECT_EQ(counter(h), "50");
    h.tapElement("UI/btnUseTips");
    // 50 - 30 = 20, in the save and on the counter alike.
    EXPECT_EQ(h.player().getKeys(), 20);
    EXPECT_EQ(counter(h), "20");
    EXPECT_TRUE(h.level()->tipActive);
    EXPECT_TRUE(h.shown("Scenario1/tips"));
    EXPECT_TRUE(h.shown("UI/btnUseTipsOn"));
    EXPECT_TRUE(h.manager().getTipActive());
    // The number in the event name is the order index, which is 0 for the first level.
    EXPECT_EQ(h.analytics().count("tip_use_0"), 1);
    EXPECT_EQ(h.analytics().events().back().service, "game_analytics");

    h.tapElement("UI/btnUseTipsOn");  // the touch hides the hint, the click shows it again for free
    EXPECT_EQ(h.player().getKeys(), 20);
    EXPECT_TRUE(h.level()->tipActive);
    // The event counts presses, not purchases: two by now, for one payment of 30.
    EXPECT_EQ(h.analytics().count("tip_use_0"), 2);
    EXPECT_FALSE(h.shown("UI/GameShop"));

    h.tap({-3, 0});  // closes the hint, so that the next touch reaches the level
    h.passAndNext();
    ASSERT_EQ(h.manager().currentScenarioOrderIndex, 1);
    // The paid hint does not carry over to the next level. With 20 keys against a price of 30 the
    // shop opens instead, yet the press is still recorded as tip_use_1.
    h.tapElement("UI/btnUseTips");
    EXPECT_TRUE(h.shown("UI/GameShop")) << "20 keys do not buy the next level's hint";
    EXPECT_EQ(h.player().getKeys(), 20);
    EXPECT_FALSE(h.level()->tipActive);
    EXPECT_EQ(h.analytics().count("tip_use_1"), 1);
}

TEST(GameManagerKeys, PricesOfHintAndExtraHint) {
    struct Case {
        const char* what;
        int keys;
        bool extra;
        bool bought;
        int left;
    };
    // Each price is tried at its exact amount and one key below: 30 and 29 for the hint, 10 and 9
    // for the extra hint. The last row has too few keys for a hint but pays 10 for the extra one,
    // leaving 19.
    const Case cases[] = {
        {"hint with exactly 30", 30, false, true, 0},      {"hint with 29", 29, false, false, 29},
        {"extra hint with exactly 10", 10, true, true, 0}, {"extra hint with 9", 9, true, false, 9},
        {"extra hint with 29", 29, true, true, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowHarness h;
        playFirstLevelWithKeys(h, c.keys);
        // The extra hint is an object in the level at world (-6, -3), so it is tapped by world
        // position; the hint is an interface button.
        if (c.extra)
            h.tap({-6, -3});
        else
            h.tapElement("UI/btnUseTips");
        EXPECT_EQ(h.player().getKeys(), c.left);
        EXPECT_EQ(counter(h), std::to_string(c.keys == c.left ? c.keys : c.left));
        EXPECT_EQ(h.shown("UI/GameShop"), !c.bought);
        if (c.extra) {
            EXPECT_EQ(h.shown("Scenario1/extraClue"), c.bought);
            // Buying swaps the two objects: the clue appears and the thing that was tapped goes. A
            // refusal leaves both as they were.
            EXPECT_EQ(h.shown("Scenario1/extraTip"), !c.bought);
            EXPECT_FALSE(h.manager().useedTip) << "the extra hint is not the level's hint";
        } else {
            EXPECT_EQ(h.level()->tipActive, c.bought);
            EXPECT_EQ(h.shown("UI/btnUseTipsOn"), c.bought);
        }
    }
}

// Scenario 3's template has no tips object. Nothing sets keyCount here, so the 20 keys left also
// show that a fresh store starts with 50.
TEST(GameManagerKeys, HintOfALevelWithoutOneStillCosts) {
    FlowHarness h;
    h.loadFlowScene();
    h.manager().LoadScenario(3, 0);
    h.frames(1);
    h.tapElement("UI/btnUseTips");
    EXPECT_EQ(h.player().getKeys(), 20);
    EXPECT_TRUE(h.shown("UI/btnUseTipsOn"));
    EXPECT_FALSE(h.find("Scenario3")->getComponent<TestTapLevel>()->tipActive);
}

TEST(GameManagerKeys, KeysAddedNeverGoBelowZeroAndReachTheCounter) {
    FlowHarness h;
    playFirstLevelWithKeys(h, 50);
    h.manager().AddKey(-100);
    EXPECT_EQ(h.player().getKeys(), 0);
    EXPECT_EQ(counter(h), "0");
    // The reward counts up from the stored 0 to 30; had the balance gone to -50, it would end at
    // -20.
    h.manager().GiveReward();
    EXPECT_EQ(h.player().getKeys(), 30);
    EXPECT_EQ(counter(h), "30");
}

TEST(GameManagerKeys, KeysAddedOnAnotherThreadAreCountedOnTheMainThread) {
    FlowHarness h;
    playFirstLevelWithKeys(h, 50);
    std::thread sdk([] { GameManager::instance->AddKey(30); });
    // After the join AddKey has returned, so the unchanged 50 below means the change is waiting
    // for the main thread, not that the other thread is still running. The next frame applies it.
    sdk.join();
    EXPECT_EQ(h.player().getKeys(), 50) << "nothing changes off the main thread";
    h.frames(1);
    EXPECT_EQ(h.player().getKeys(), 80);
    EXPECT_EQ(counter(h), "80");
}

TEST(GameManagerKeys, ShopShowsTheAdvertEntryOnceARewardedAdvertIsLoaded) {
    FlowOptions options;
    // A one-second advert keeps the test short: the 1.2 s run further down is enough to earn the
    // reward.
    options.services.settings.advertRewardedSeconds = 1;
    FlowHarness h(std::move(options));
    h.loadFlowScene();
    h.seconds(1.5f);
    AdManager* adverts = AdManager::instance;
    ASSERT_TRUE(adverts && adverts->rewardedAd && adverts->rewardedAd->isLoaded());

    h.tapElement("UI/btnTipsShop");
    EXPECT_TRUE(h.shown("UI/GameShop/itemAD"));
    const engine::Vec3 marker = h.at("UI/GameShop/posExt").transform().position();
    const engine::Vec3 items = h.at("UI/GameShop/items").transform().position();
    // With the advert entry showing, the other items sit at the posExt marker.
    EXPECT_NEAR(items.x, marker.x, 1e-3);
    EXPECT_NEAR(items.y, marker.y, 1e-3);

    // Watching the advert to its end is worth exactly 30 keys; a new one is requested on closing.
    h.tapElement("UI/GameShop/itemAD");
    h.frames(2);
    engine::AdvertScreen& screen = h.services().adverts().screen();
    ASSERT_TRUE(screen.visible());
    h.seconds(1.2f);
    // The starting 50 plus 30. The reward is already in while the advert is still on screen,
    // before it is closed.
    EXPECT_EQ(h.player().getKeys(), 80);
    EXPECT_EQ(counter(h), "80");
    // Held, not just its address: a destroyed advert's address may be reused by the next one.
    const std::shared_ptr<engine::RewardedAd> watched = adverts->rewardedAd;
    ASSERT_TRUE(screen.pressClose());
    h.frames(2);
    EXPECT_NE(adverts->rewardedAd, watched);
    // Closing put a fresh request in place of the watched advert, and two frames are too few for
    // it to load. The shop is reopened in that state below, so the entry's staying does not depend
    // on a loaded advert.
    EXPECT_FALSE(adverts->rewardedAd->isLoaded());

    h.tapElement("UI/btnBack");
    EXPECT_FALSE(h.shown("UI/GameShop"));
    h.tapElement("UI/btnTipsShop");
    EXPECT_TRUE(h.shown("UI/GameShop/itemAD")) << "once shown, the entry stays";
}

TEST(GameManagerKeys, ShopWithoutALoadedAdvertAsksForANewOne) {
    FlowOptions options;
    // With a fill rate of 0 no request brings an advert, so after 1.5 s the rewarded advert exists
    // but is not loaded.
    options.services.settings.advertFillRate = 0;
    FlowHarness h(std::move(options));
    h.loadFlowScene();
    h.seconds(1.5f);
    AdManager* adverts = AdManager::instance;
    ASSERT_TRUE(adverts && adverts->rewardedAd);
    // Held, not just its address: a destroyed advert's address may be reused by the next one.
    const std::shared_ptr<engine::RewardedAd> failed = adverts->rewardedAd;
    h.tapElement("UI/btnTipsShop");
    EXPECT_TRUE(h.shown("UI/GameShop"));
    ASSERT_TRUE(h.shown("UI/GameShop/itemAD")) << "the video entry is offered in its loading state";
    EXPECT_FALSE(h.at("UI/GameShop/itemAD").getComponent<engine::Button>()->interactable)
        << "and does nothing until an advert is ready";
    // Opening the shop was enough to replace the failed advert with a new request; the entry
    // itself was not pressed.
    EXPECT_NE(adverts->rewardedAd, failed);
}

TEST(GameManagerKeys, HintBubblesPopOneAfterAnother) {
    FlowHarness h;
    playFirstLevelWithKeys(h, 50);
    auto scale = [&](const char* bubble) {
        return h.at(std::string("Scenario1/tips/") + bubble).transform().localScale().x;
    };
    h.tapElement("UI/btnUseTips");
    EXPECT_FLOAT_EQ(scale("bubbleMain"), 0) << "shrunk to nothing when the hint appears";
    // The scales are sampled at 0.15, 0.3 and 0.9 s after the hint appears. bubble1 moves first,
    // then bubble2, then bubbleMain, and by the last sample all three have settled.
    h.seconds(0.15f);
    // Above 1 because the pop overshoots before it settles at 1.
    EXPECT_GT(scale("bubble1"), 1);
    EXPECT_FLOAT_EQ(scale("bubble2"), 0);
    h.seconds(0.15f);
    EXPECT_GT(scale("bubble2"), 0);
    EXPECT_FLOAT_EQ(scale("bubbleMain"), 0);
    h.seconds(0.6f);
    EXPECT_FLOAT_EQ(scale("bubble1"), 1);
    EXPECT_FLOAT_EQ(scale("bubble2"), 1);
    EXPECT_FLOAT_EQ(scale("bubbleMain"), 1.5f) << "the main bubble returns to its authored scale";

    h.tap({-3, 0});  // any touch but one on "tip_off" hides the hint
    EXPECT_FALSE(h.shown("Scenario1/tips"));
    // Hiding puts the bubble back to nothing, so the next showing starts its pop from zero.
    EXPECT_FLOAT_EQ(scale("bubble1"), 0);
}

TEST(GameManagerKeys, HintButtonHopsAfterFiveSecondsInOneChain) {
    FlowHarness h;
    playFirstLevelWithKeys(h, 50);
    engine::SceneObject& button = h.at("UI/btnUseTips");
    const float rest = button.transform().localPosition().y;
    engine::TweenManager& tweens = h.engine().tweens();
    EXPECT_TRUE(tweens.isTweening("MyFlyTween"));
    // 12.5 s: rest 5 s, two hops of 10 in 1 s, rest 5 s, two hops.
    int firstMove = -1, peaks = 0;
    float highest = rest;
    bool up = false;
    // At 60 frames a second, 750 frames are 12.5 s: rest to about frame 300, hops to 360, rest to
    // 660, hops to 720. That gives two pairs of hops, hence the four peaks.
    for (int frame = 0; frame < 750; ++frame) {
        h.frames(1);
        const float y = button.transform().localPosition().y;
        if (firstMove < 0 && y != rest) firstMove = frame;
        highest = std::max(highest, y);
        // A peak is counted when the button rises past 9.5 of its 10 units; remembering the last
        // frame's state keeps several frames near the top from counting as several peaks.
        if (!up && y > rest + 9.5f) ++peaks;
        up = y > rest + 9.5f;
    }
    EXPECT_GE(firstMove, 295) << "the button rests 5 s first";
    EXPECT_LE(firstMove, 315);
    EXPECT_EQ(peaks, 4);
    EXPECT_NEAR(highest, rest + 10, 1e-3) << "two chains side by side would not stay on one path";

    h.tapElement("UI/btnTipsShop");  // the level interface goes: the hop stops where it is
    EXPECT_FALSE(tweens.isTweening("MyFlyTween"));
    h.tapElement("UI/btnBack");
    // kill returns how many tweens it stopped, so a second chain started by the interface coming
    // back would give 2.
    EXPECT_EQ(tweens.kill("MyFlyTween"), 1) << "one hop chain, however often the interface came on";
}

}  // namespace
}  // namespace game::test
