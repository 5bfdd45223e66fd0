// The network time: the date header of a real HTTP answer on loopback, read in the background, and
// every way it can fail.

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpClient.h"
#include "game/core/WorldTime.h"
#include "tests/engine/services/LoopbackHttpServer.h"
#include "tests/engine/services/TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace game {
namespace {

using engine::DateTime;
using engine::test::LoopbackHttpServer;

class WorldTimeTest : public ::testing::Test {
protected:
    // Asks for the time and runs the main-thread queue until the answer is in.
    std::optional<DateTime> ask(const std::string& address) {
        // Stays empty if the wait below runs out, so callers check it with ASSERT_TRUE before they
        // dereference it.
        std::optional<DateTime> answer;
        WorldTime::GetNetTime(&client, address, [&answer](const DateTime& now) { answer = now; });
        EXPECT_FALSE(answer)
            << "the answer must come back through the main-thread queue, not inside the call";
        // The callback runs on this thread, inside drain(), so waiting without draining would not
        // bring the answer. A thousand sleeps of 5 ms give at least five seconds, longer than the
        // client's 2000 and 1500 ms put together, so a hanging request can still fail by itself
        // first.
        for (int i = 0; i < 1000 && !answer; ++i) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return answer;
    }

    // Matching at position 0 counts lines that begin with the text and skips those that merely
    // contain it.
    [[nodiscard]] int errorLines() const {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.rfind("GetNetTime error", 0) == 0) ++n;
        return n;
    }

    engine::LogCapture log;
    LoopbackHttpServer server;
    engine::MainThreadQueue queue;
    // Must stay below the queue: members are built in order and destroyed in reverse, so the queue
    // exists for the client's whole life.
    engine::CurlHttpClient client{
        queue, engine::HttpOptions{std::chrono::milliseconds(2000), std::chrono::milliseconds(1500)}};
};

TEST_F(WorldTimeTest, DateHeaderIsTheMomentInLocalTime) {
    // POSIX zone texts count west as positive, so "EET-2" is two hours ahead of UTC and 08:12:31
    // GMT becomes 10:12:31 local.
    engine::test::TimeZoneGuard zone("EET-2");
    server.route("/", {200, "OK", {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}}, "hello"});
    const std::optional<DateTime> now = ask(server.url("/"));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->kind(), engine::DateTimeKind::Local);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{now->year(), now->month(), now->day(), now->hour(), now->minute(), now->second()}),
              (std::array{1994, 11, 15, 10, 12, 31}));
    EXPECT_EQ(errorLines(), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("GET / ", 0), 0u);
}

TEST_F(WorldTimeTest, EveryFailureLogsOnceAndGivesTheMinimum) {
    struct Case {
        const char* what;
        LoopbackHttpServer::Route route;
        const char* expectedText;  // what the line says after "GetNetTime error"
    };
    // The 404 carries a valid date, which shows that the date of an error answer is not used. The
    // February case has the expected format but names a day that does not exist.
    const Case cases[] = {
        {"error answer", {404, "Not Found", {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}}, ""}, "404"},
        {"no date header", {200, "OK", {}, "hello"}, "no date header"},
        {"another format",
         {200, "OK", {{"Date", "Tuesday, 15-Nov-94 08:12:31 GMT"}}, ""},
         "Tuesday, 15-Nov-94"},
        {"impossible date", {200, "OK", {{"Date", "Mon, 31 Feb 2022 08:12:31 GMT"}}, ""}, "31 Feb"},
        {"hanging server", {200, "OK", {}, "", /*hang=*/true}, ""},
    };
    for (const Case& c : cases) {
        // The log lasts for the whole test, so without this the second case would count two error
        // lines.
        log.clear();
        server.route("/time", c.route);
        const std::optional<DateTime> now = ask(server.url("/time"));
        ASSERT_TRUE(now) << c.what;
        EXPECT_EQ(*now, DateTime::minValue()) << c.what;
        EXPECT_EQ(errorLines(), 1) << c.what;
        EXPECT_TRUE(log.contains(c.expectedText)) << c.what;
    }
}

TEST_F(WorldTimeTest, RefusedConnectionFails) {
    const std::optional<DateTime> now =
        ask("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/");
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, DateTime::minValue());
    EXPECT_EQ(errorLines(), 1);
}

TEST(WorldTimeWithoutClient, FailsAtOnce) {
    engine::LogCapture log;
    std::optional<DateTime> answer;
    // There is no queue here, so the answer has to be set before the call returns.
    WorldTime::GetNetTime(nullptr, "http://127.0.0.1/", [&answer](const DateTime& now) { answer = now; });
    EXPECT_EQ(answer, DateTime::minValue());
    EXPECT_EQ(log.count("GetNetTime errorno HTTP client"), 1);
}

TEST(WorldTimeParse, ReadsGeneralDateTexts) {
    engine::test::TimeZoneGuard zone("UTC");
    // Starts as a real moment, so a call that leaves it untouched cannot pass the comparison.
    DateTime out = DateTime::utcNow();
    EXPECT_TRUE(WorldTime::ParseTime("05/01/2024 09:30:00", out));
    // The month comes first: 05/01 is 1 May, not 5 January.
    EXPECT_EQ(out, *DateTime::fromCivil(2024, 5, 1, 9, 30, 0));
    EXPECT_FALSE(WorldTime::ParseTime("not a date", out));
    // A failed parse overwrites the result of the previous success with the minimum.
    EXPECT_EQ(out, DateTime::minValue());
    EXPECT_FALSE(WorldTime::ParseTime("638400000000000000", out)) << "a bare number is not a date text";
}

}  // namespace
}  // namespace game
