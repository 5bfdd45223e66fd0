// Content, settings and language files come from outside the program: a number no double can hold
// ("1e400") anywhere in them is named with its file and JSON path, and never ends the process.

#include "BinaryRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped content with `from` replaced by `to` in one file.
void copyContentWith(const fs::path& to, const std::string& file, const std::string& from,
                     const std::string& by) {
    fs::copy(fs::path(TIBBLE_BINARY).parent_path().parent_path() / "content", to,
             fs::copy_options::recursive);
    std::string text = readAll(to / file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
    text.replace(at, from.size(), by);
    std::ofstream(to / file, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

TEST(BadContent, ANumberBeyondADoubleIsNamedWithItsFileAndPath) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* file_says;  // in the check's or the run's output: the file...
        const char* path_says;  // ...and the JSON path with the fault
        bool contentCheckFails; // templates and scenes are what the check looks at
    };
    const Case cases[] = {
        {"settings.json", "\"httpConnectTimeoutSeconds\": 5", "\"httpConnectTimeoutSeconds\": 1e400",
         "settings.json is not valid JSON", "(/httpConnectTimeoutSeconds: number overflow", false},
        {"i18n/French.json", "{", "{\"Play\": 1e400,", "French.json is not valid JSON",
         "(/Play: number overflow", false},
        {"templates/Prefabs/DailyBonus.json", "\"reward\": [30, 35", "\"reward\": [30, 1e400",
         "templates/Prefabs/DailyBonus.json", "/reward/1: number overflow", true},
        {"scenes/main.json", "\"orthographicSize\": 5.4", "\"orthographicSize\": -1e400", "scenes/main.json",
         "/camera/orthographicSize: number overflow", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir("bad-number");
        copyContentWith(dir.path / "content", c.file, c.from, c.to);
        const std::string content = (dir.path / "content").string();

        RunResult check = runBinary("", {"--check-content", "--content", content, "--log", "-"});
        EXPECT_EQ(check.exitCode, c.contentCheckFails ? 1 : 0) << check.output;

        RunResult run = runBinary("", {"--headless", "--frames", "20", "--content", content, "--data-dir",
                                       (dir.path / "data").string(), "--log", "-"});
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "ended by a signal: " << run.output;
        const std::string said = check.output + run.output;
        EXPECT_NE(said.find(c.file_says), std::string::npos) << said;
        EXPECT_NE(said.find(c.path_says), std::string::npos) << said;
    }
}
