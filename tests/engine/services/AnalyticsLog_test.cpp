// Both analytics services writing the JSON-lines file, and the in-memory recorder.
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/DateTimeText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class AnalyticsLogTest : public ::testing::Test {
protected:
    // Opens the file anew on each call, so it sees what has been written out and not what a log
    // may still hold in a buffer. A missing file gives an empty list.
    std::vector<std::string> lines() const {
        std::ifstream in(file);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    // An index past the end or a line that is not JSON throws, which fails the test.
    nlohmann::json line(size_t index) const { return nlohmann::json::parse(lines().at(index)); }

    test::TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    std::filesystem::path file = folder / analyticsFileName;
};

TEST_F(AnalyticsLogTest, EachEventIsOneFlushedJsonLine) {
    AnalyticsLog analytics(file);
    // Both services write through the same log, so their lines share one file in the order of the
    // calls.
    FileGameAnalytics game(analytics);
    FileEventAnalytics events(analytics);
    // Read before the first event and again after the last one, so that every logged time must
    // fall between the two.
    DateTime before = DateTime::utcNow();

    game.levelStart(3, {{"version", "1"}});
    game.levelComplete(3, {{"version", "1"}, {"hints", "0"}});
    game.customEvent("level_10");
    events.event("tip_use_2");

    DateTime after = DateTime::utcNow();
    ASSERT_EQ(lines().size(), 4u) << "lines are on disk while the log is still open";
    struct Expected {
        const char* service;
        const char* event;
        // Null stands for an event without a level. The loop below turns a missing "level" key
        // into null so that both kinds of line go through one comparison.
        nlohmann::json level;
        nlohmann::json params;
    };
    const Expected expected[] = {
        {"game_analytics", "level_start", 3, {{"version", "1"}}},
        {"game_analytics", "level_complete", 3, {{"hints", "0"}, {"version", "1"}}},
        {"game_analytics", "level_10", nullptr, nlohmann::json::object()},
        {"event_analytics", "tip_use_2", nullptr, nlohmann::json::object()},
    };
    for (size_t i = 0; i < 4; ++i) {
        nlohmann::json l = line(i);
        // Checked on the raw text, because a parsed object no longer shows the order in which the
        // keys were written.
        EXPECT_EQ(lines()[i].rfind("{\"time\":\"", 0), 0u) << lines()[i];
        EXPECT_EQ(l["service"], expected[i].service);
        EXPECT_EQ(l["event"], expected[i].event);
        EXPECT_EQ(l.contains("level") ? l["level"] : nlohmann::json(nullptr), expected[i].level);
        // Compared as objects, so the order of the parameters does not matter: version before
        // hints equals hints before version.
        EXPECT_EQ(l["params"], expected[i].params);
        auto time = parseDateTime(l["time"].get<std::string>());
        ASSERT_TRUE(time.has_value()) << l["time"];
        EXPECT_TRUE(l["time"].get<std::string>().ends_with("Z"));
        // Both bounds are inclusive, since two readings of the clock can be equal.
        EXPECT_GE(time->toUniversalTime(), before);
        EXPECT_LE(time->toUniversalTime(), after);
    }
}

TEST_F(AnalyticsLogTest, AppendsToEarlierRunsAndEscapesAnyText) {
    {
        // The inner scope closes the first log before the second one opens the same file, as two
        // runs of a program would.
        AnalyticsLog analytics(file);
        FileEventAnalytics(analytics).event("first run");
    }
    AnalyticsLog analytics(file);
    FileGameAnalytics game(analytics);
    // The line break must be written as an escape. A raw one would split this event over two lines
    // and make the count below 4.
    game.customEvent("quote \" and\nnewline");
    // The byte C3 opens a two-byte character, but 28, a "(", cannot continue it. C3 is replaced by
    // U+FFFD, the bytes EF BF BD, and the "(" stays.
    game.levelStart(1, {{"bad utf-8", "\xC3\x28"}});
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(line(0)["event"], "first run");
    EXPECT_EQ(line(1)["event"], "quote \" and\nnewline");
    EXPECT_EQ(line(2)["params"]["bad utf-8"], "\xEF\xBF\xBD(");  // replaced, the event kept
}

TEST_F(AnalyticsLogTest, AnUnwritableFileIsLoggedOnceAndEventsAreDropped) {
    LogCapture log;
    // Nothing creates the "missing" folder, so the file in it cannot be opened.
    AnalyticsLog analytics(folder / "missing" / analyticsFileName);
    FileGameAnalytics game(analytics);
    game.levelStart(1, {});
    // A second event after the failure: the single log line expected below shows that the message
    // does not come once per event.
    game.customEvent("level_10");
    EXPECT_TRUE(log.contains("ANALYTICS: cannot open " + (folder / "missing" / analyticsFileName).string()));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AnalyticsRecorder, KeepsEveryCallOfBothServices) {
    AnalyticsRecorder recorder;
    // Two interfaces of one object, so the calls of both services end up in one list in call
    // order.
    GameAnalytics& game = recorder;
    EventAnalytics& events = recorder;
    game.levelStart(1, {{"version", "1"}});
    game.levelComplete(1, {{"version", "1"}});
    game.customEvent("level_10");
    events.event("tip_use_0");
    events.event("tip_use_0");
    const std::vector<AnalyticsEvent> expected = {
        {"game_analytics", "level_start", 1, {{"version", "1"}}},
        {"game_analytics", "level_complete", 1, {{"version", "1"}}},
        {"game_analytics", "level_10", std::nullopt, {}},
        {"event_analytics", "tip_use_0", std::nullopt, {}},
        {"event_analytics", "tip_use_0", std::nullopt, {}},
    };
    EXPECT_EQ(recorder.events(), expected);
    // Counts repeats of the same name, and a name that was never sent gives 0.
    EXPECT_EQ(recorder.count("tip_use_0"), 2);
    EXPECT_EQ(recorder.count("level_15"), 0);
}

}  // namespace
}  // namespace engine
