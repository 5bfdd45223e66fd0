// The daily bonus: the check against the network time of a real HTTP server on loopback, the
// opening rule, the streak, the popup, the claim with its flying keys, closing, and failures.

#include "engine/core/Camera.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/HttpClient.h"
#include "game/core/DailyBonus.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "tests/engine/services/LoopbackHttpServer.h"
#include "tests/game/core/FlowHarness.h"
#include "tests/game/support/Lookup.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::test::LoopbackHttpServer;

// The server's Date header carries this moment, and the stored openings are counted back from it,
// so no result depends on the machine's clock.
constexpr const char* kNetworkTime = "Tue, 15 Nov 1994 08:12:31 GMT";

// Lets the game make real requests, but only to the loopback server for its time check. The total
// timeout of 1 s bounds how long a hanging answer can keep a request pending.
FlowOptions overLoopback(const LoopbackHttpServer& server) {
    FlowOptions options;
    options.services.realNetwork = true;
    options.services.settings.timeSource = server.url("/time");
    options.services.settings.httpTotalTimeoutSeconds = 1;
    return options;
}

// Keeps one server for the whole test and one game at a time. A test calls start first, because
// the other helpers dereference the harness, then popupAfterTheAnswer; shown needs the popup to be
// open, as it looks up paths inside it.
class DailyBonusTest : public ::testing::Test {
protected:
    DailyBonusTest() { server.route("/time", {200, "OK", {{"Date", kNetworkTime}}, "<html></html>"}); }

    // A game started with this progress, streak day and last opening `hoursAgo` before the network time.
    FlowHarness& start(int progress, int day = 1, std::optional<double> hoursAgo = std::nullopt) {
        // emplace destroys an earlier game before it builds the next, so a test may call start in
        // a loop. The server and its list of requests live on.
        harness.emplace(overLoopback(server));
        // Progress and streak are stored before the scene loads, so the check finds them from its
        // first frame.
        harness->store().setInt("progressIndex", progress);
        harness->store().setInt("DailyProgress", day);
        if (hoursAgo) harness->player().DailyBonusSetTime(networkTime - TimeSpan::fromHours(*hoursAgo));
        harness->loadFlowScene();
        return *harness;
    }
    // Runs frames until the time request is answered and any popup has had its first frame.
    engine::SceneObject* popupAfterTheAnswer() {
        FlowHarness& h = *harness;
        // Pending is 0 before the request goes out as well as after its answer, so the server must
        // also have seen a request before the wait may end.
        h.runUntil([&] { return !server.requests().empty() && h.services().http().pending() == 0; });
        h.frames(2);
        return h.find("DailyBonus");
    }
    bool shown(const std::string& path) { return objectAt(harness->scene(), "DailyBonus/Days/" + path).activeSelf(); }

    LoopbackHttpServer server;
    const DateTime networkTime = *engine::parseHttpDate(kNetworkTime);
    // Declared after the server and so destroyed before it: a game never outlives the server it
    // asks.
    std::optional<FlowHarness> harness;
};

TEST_F(DailyBonusTest, NoRequestBeforeSixScenariosArePassed) {
    FlowHarness& h = start(5);
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        // A request travels in real time. The sleeps give it some 60 ms to arrive, so that an
        // empty list means none was sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
}

TEST_F(DailyBonusTest, FirstCheckOpensDayOne) {
    FlowHarness& h = start(6);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
    for (int day = 1; day <= 5; ++day) {
        const std::string d = "Day" + std::to_string(day);
        EXPECT_FALSE(shown(d + "/check")) << day;
        EXPECT_EQ(shown(d + "/hl"), day == 1) << day;
        EXPECT_TRUE(shown(d + "/key")) << day;
    }
    EXPECT_EQ(h.find("DailyBonus")->getComponent<DailyBonus>()->currentDay, 1);
    EXPECT_EQ(h.player().GetDailyProgress(), 2) << "the streak advances when the popup opens";
    EXPECT_EQ(h.player().DailyBonusGetLastTime(), networkTime);
    EXPECT_EQ(h.player().DailyBonusGetLastTime().kind(), engine::DateTimeKind::Local);
}

TEST_F(DailyBonusTest, OpeningRuleByHoursSinceTheLastOpening) {
    // dayShown is compared only in the cases that open; the 0 in the others is a filler.
    struct Case {
        double hoursAgo;
        bool opens;
        int dayShown;
    };
    // An opening in the future counts as none beyond a quarter of an hour of clock skew.
    const Case cases[] = {{17.9, false, 0}, {18, true, 3},    {47.9, true, 3},
                          {48, true, 1},    {-0.2, false, 0}, {-5, true, 1}};
    // The stored streak day is 3 each time. From 18 hours to just under 48 the popup shows day 3;
    // at 48, or for an opening 5 hours ahead, it starts again at day 1. The -0.2 hours are 12
    // minutes ahead, within the allowed skew, so that opening still counts and the popup stays
    // shut.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoursAgo << " hours");
        FlowHarness& h = start(10, 3, c.hoursAgo);
        engine::SceneObject* popup = popupAfterTheAnswer();
        ASSERT_EQ(popup != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(popup->getComponent<DailyBonus>()->currentDay, c.dayShown);
            EXPECT_EQ(h.player().GetDailyProgress(), c.dayShown + 1);
            EXPECT_EQ(h.player().DailyBonusGetLastTime(), networkTime);
        } else {
            EXPECT_EQ(h.player().GetDailyProgress(), 3);
            // A refused check must leave the stored time alone; moving it would put off the next
            // bonus at every start.
            EXPECT_EQ(h.player().DailyBonusGetLastTime(), networkTime - TimeSpan::fromHours(c.hoursAgo));
        }
        (void)h;
    }
}

TEST_F(DailyBonusTest, DayFiveShowsTheDaysBeforeAndIsFollowedByDayOne) {
    // 20 hours lies within the 18 to 48 that keep the streak, so the stored day 5 is shown.
    FlowHarness& h = start(6, 5, 20);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    for (int day = 1; day <= 4; ++day) {
        const std::string d = "Day" + std::to_string(day);
        EXPECT_TRUE(shown(d + "/check")) << day;
        EXPECT_FLOAT_EQ(h.find("DailyBonus/Days/" + d + "/check")->transform().localScale().x, 2) << day;
        EXPECT_FALSE(shown(d + "/key")) << day;
        EXPECT_FALSE(shown(d + "/hl")) << day;
    }
    EXPECT_TRUE(shown("Day5/hl"));
    EXPECT_TRUE(shown("Day5/key"));
    EXPECT_EQ(h.player().GetDailyProgress(), 1);

    h.tapElement("DailyBonus/claim");
    h.seconds(3);
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
    // The player has 50 keys before the claim, and day five adds 55.
    EXPECT_EQ(h.player().getKeys(), 50 + 55);
}

// One answer of a time server in year 9999 once stored that opening; it must not keep the popup
// shut for ever after.
TEST_F(DailyBonusTest, AnOpeningStoredInYear9999CountsAsNone) {
    FlowHarness& h = start(10, 4);
    // Set through the player, because start only takes openings measured in hours from the network
    // time.
    h.player().DailyBonusSetTime(*engine::parseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"));
    engine::SceneObject* popup = popupAfterTheAnswer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getComponent<DailyBonus>()->currentDay, 1) << "as after a broken streak";
    EXPECT_EQ(h.player().DailyBonusGetLastTime(), networkTime);
}

TEST_F(DailyBonusTest, ClaimPaysAtOnceThenFliesKeysToTheCounter) {
    FlowHarness& h = start(6);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    h.tapElement("DailyBonus/claim");
    // 50 keys plus 30 for day one, read from the store while the copies are still in flight.
    EXPECT_EQ(h.store().getInt("keyCount"), 80) << "a player who quits during the flight keeps the reward";
    EXPECT_FALSE(h.find("DailyBonus/claim")->activeSelf());
    EXPECT_TRUE(shown("Day1/check"));
    EXPECT_FALSE(shown("Day1/key")) << "the day's key icon gives way to its copies";
    engine::SceneObject& day = *h.find("DailyBonus/Days/Day1");
    std::vector<engine::SceneObject*> copies;
    // The day's own icon is also named "key" but is hidden by now, so the test for active children
    // leaves only the copies.
    for (const auto& child : day.children())
        if (child->name == "key" && child->activeSelf()) copies.push_back(child.get());
    ASSERT_EQ(copies.size(), 11u);

    // The key counter lives in the world; the popup in screen space.
    const engine::Vec3 counter = h.at("Counter/KeyIcon").transform().position();
    const engine::Vec3 target = h.scene().mainCamera()->worldToScreen(counter);
    h.seconds(1.25f);  // the first copy has landed
    EXPECT_NEAR(copies.front()->transform().position().x, target.x, 0.5f);
    EXPECT_NEAR(copies.front()->transform().position().y, target.y, 0.5f);
    EXPECT_NE(copies.back()->transform().position().x, target.x)
        << "the last one leaves 1.5 s after the first";

    h.seconds(1.46f); // 2.71 s: every copy is in
    // These are plain pointers to children of the popup, so they are read before the last 0.2 s,
    // in which the popup goes.
    for (engine::SceneObject* key : copies)
        EXPECT_NEAR(key->transform().position().x, target.x, 0.5f);
    EXPECT_NEAR(h.find("DailyBonus/Days/Day1/check")->transform().localScale().x, 1.8f, 1e-4);
    EXPECT_NE(h.find("DailyBonus"), nullptr);
    // The popup still stands at 2.71 s and is gone at 2.91 s, so it closes shortly after the last
    // copy lands.
    h.seconds(0.2f);
    EXPECT_EQ(h.find("DailyBonus"), nullptr) << "the popup goes when the check mark has settled";
    EXPECT_EQ(h.player().getKeys(), 80);
}

TEST_F(DailyBonusTest, SecondClaimOnlyClicks) {
    FlowHarness& h = start(6);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    // Called directly, since the first claim hides the button and a tap could not reach it a
    // second time.
    h.find("DailyBonus")->getComponent<DailyBonus>()->OnClaim();
    h.find("DailyBonus")->getComponent<DailyBonus>()->OnClaim();
    h.frames(1);
    EXPECT_EQ(h.playing("click"), 2);
    h.seconds(3);
    // Paid twice, the balance would be 50 + 30 + 30 = 110.
    EXPECT_EQ(h.player().getKeys(), 80);
}

TEST_F(DailyBonusTest, ClosingWithoutClaimingForfeitsTheDay) {
    // 30 hours keeps the streak, so day 2 is shown and the stored day moves to 3 on opening.
    // Closing then loses only the keys.
    FlowHarness& h = start(6, 2, 30);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    h.tapElement("DailyBonus/close");
    h.frames(1);
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
    h.seconds(3);
    EXPECT_EQ(h.player().getKeys(), 50);
    EXPECT_EQ(h.player().GetDailyProgress(), 3) << "the next popup shows the following day";
}

TEST_F(DailyBonusTest, ClosingDuringTheClaimPaysOnce) {
    FlowHarness& h = start(6, 4, 30);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    h.tapElement("DailyBonus/claim");
    // One second in, some copies have not even left, so the popup is closed in the middle of the
    // flight.
    h.seconds(1);
    h.tapElement("DailyBonus/close");
    EXPECT_EQ(h.player().getKeys(), 50 + 45);
    // Waits past the end of the whole flight, so that a late second payment would show as 140
    // instead of 95.
    h.seconds(3);
    EXPECT_EQ(h.player().getKeys(), 50 + 45);
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
}

TEST_F(DailyBonusTest, WithoutAKeyCounterTheClaimSkipsTheFlight) {
    FlowHarness& h = start(6);
    ASSERT_NE(popupAfterTheAnswer(), nullptr);
    // Cleared once the popup is open but before the tap, so the claim itself meets the missing
    // counter.
    h.manager().keyPosUIobj = nullptr;
    h.tapElement("DailyBonus/claim");
    // Hidden icons are counted too: the 1 is the day's own icon, which proves that no copies were
    // made.
    int keyIcons = 0;
    for (const auto& child : h.find("DailyBonus/Days/Day1")->children())
        keyIcons += child->name == "key";
    EXPECT_EQ(keyIcons, 1);
    EXPECT_EQ(h.player().getKeys(), 80);
    // The steps listed below add up to 1.75 s, so the popup must stand at 1.6 s and be gone at 1.9
    // s.
    h.seconds(1.6f);
    EXPECT_NE(h.find("DailyBonus"), nullptr);
    h.seconds(0.3f);  // 0.4 + 0.15 + 1.2 s of check mark
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
    EXPECT_EQ(h.player().getKeys(), 80);
}

TEST_F(DailyBonusTest, NetworkFailureLogsAndShowsNothing) {
    // The first answer has a good date but status 500, the second status 200 but no date. Either
    // defect alone must make the check fail.
    const LoopbackHttpServer::Route failures[] = {
        {500, "Internal Server Error", {{"Date", kNetworkTime}}, ""}, {200, "OK", {}, "no date"}};
    for (const auto& route : failures) {
        server.route("/time", route);
        FlowHarness& h = start(6, 2, 30);
        EXPECT_EQ(popupAfterTheAnswer(), nullptr);
        int errors = 0;
        // rfind from position 0 matches only at the start of a line, so a line that merely
        // mentions the text further on is not counted.
        for (const std::string& line : h.log().lines())
            errors += line.rfind("GetNetTime error", 0) == 0;
        EXPECT_EQ(errors, 1);
        // After 30 hours a good answer would have opened day 2 and moved both values, so finding
        // them unchanged shows that the failure stored nothing.
        EXPECT_EQ(h.player().GetDailyProgress(), 2);
        EXPECT_EQ(h.player().DailyBonusGetLastTime(), networkTime - TimeSpan::fromHours(30));
    }
}

TEST_F(DailyBonusTest, AHangingServerNeverHoldsTheGame) {
    server.route("/time", {200, "OK", {}, "", /*hang=*/true});
    FlowHarness& h = start(6);
    // Waits for the request to arrive, not for its answer, so the tap below comes while it is
    // still pending.
    h.runUntil([&] { return !server.requests().empty(); });
    EXPECT_EQ(h.services().http().pending(), 1);
    h.tapElement("UI/IntroGame/btnPlay");
    EXPECT_TRUE(h.shown("UI/ScenariosList")) << "the title screen answers while the time request hangs";
    // The total timeout of 1 s set in overLoopback ends the request, since the server does not
    // answer.
    h.runUntil([&] { return h.services().http().pending() == 0; });
    EXPECT_TRUE(h.log().contains("GetNetTime error"));
    // The same two frames that popupAfterTheAnswer allows, so the popup is not missed by looking
    // too early.
    h.frames(2);
    EXPECT_EQ(h.find("DailyBonus"), nullptr);
}

}  // namespace
}  // namespace game::test
