// A change is reported once, after the file has held still for the settle time; the file as it was
// when the watch began is no change.

#include "engine/content/FileWatch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine::test {
namespace {

using namespace std::chrono_literals;

class FileWatchTest : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of the statement, so the text has reached the file
    // before the watch looks again.
    void write(const std::string& text) { std::ofstream(file) << text; }
    void TearDown() override { std::filesystem::remove(file); }

    // The process id keeps test runs that go on at the same time from sharing a file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tibble-watch-" + std::to_string(::getpid()) + ".json");
    // Times are passed to changed() as offsets from this point, so the tests cover the settle time
    // without sleeping.
    FileWatch::Clock::time_point t0 = FileWatch::Clock::now();
};

TEST_F(FileWatchTest, ReportsAChangeOnceItHasSettled) {
    write("{}");
    FileWatch watch(file, 100ms);
    EXPECT_FALSE(watch.changed(t0)) << "the file as it was is no change";
    write(R"({"name": "edited"})");
    EXPECT_FALSE(watch.changed(t0 + 10ms)) << "just written: it may still be being written";
    EXPECT_FALSE(watch.changed(t0 + 50ms));
    // The change was first seen at 10 ms, so the 100 ms of stillness end at 110 ms: 50 is too
    // early, 120 is enough.
    EXPECT_TRUE(watch.changed(t0 + 120ms));
    EXPECT_FALSE(watch.changed(t0 + 500ms)) << "reported once";
}

TEST_F(FileWatchTest, AFileBeingWrittenAgainRestartsTheWait) {
    write("{}");
    FileWatch watch(file, 100ms);
    write(R"({"a": 1})");
    EXPECT_FALSE(watch.changed(t0));
    write(R"({"a": 1, "b": 22})");
    EXPECT_FALSE(watch.changed(t0 + 90ms));
    EXPECT_FALSE(watch.changed(t0 + 150ms)) << "only 60 ms since the last write was seen";
    // The second write was first seen at 90 ms, which moves the end of the wait to 190 ms.
    EXPECT_TRUE(watch.changed(t0 + 200ms));
}

TEST_F(FileWatchTest, AMissingFileIsNoChangeUntilItComesBack) {
    write("{}");
    FileWatch watch(file, 0ms);
    std::filesystem::remove(file);
    EXPECT_FALSE(watch.changed(t0));
    EXPECT_FALSE(watch.changed(t0 + 1s));
    write(R"({"back": true})");
    // Even with a settle time of zero, the call that first sees the new content only notes it; the
    // next call reports it.
    EXPECT_FALSE(watch.changed(t0 + 2s));
    EXPECT_TRUE(watch.changed(t0 + 3s));
}

} // namespace
} // namespace engine::test
