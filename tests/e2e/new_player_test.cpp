/*
 * Plays a new player's first twelve levels through the real binary, headless, from a generated
 * script, in a temporary folder and with a fixed seed. The run must exit with code 0 before its
 * save and analytics files are read back and compared.
 */
#include "BinaryRun.h"
#include "PlayScript.h"
#include "SaveReader.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace e2e;

TEST(NewPlayer, PlaysTheFirstTwelveLevelsThroughTheRealScreens) {
    TempDir dir("newplayer");
    std::ofstream(dir.path / "play.txt") << newPlayerScript(12);
    RunResult run = runBinary("", {"--headless", "--script", (dir.path / "play.txt").string(), "--data-dir",
                                   (dir.path / "data").string(), "--seed", "7", "--log", (dir.path / "log.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto save = dir.path / "data" / "save.db";
    EXPECT_EQ(readSavedInt(save, "progressIndex"), 12);
    EXPECT_EQ(readSavedInt(save, "titleIndex"), 1) << "the first title (5 passes) is complete";
    // 12 passes less the 5 of the first title leave 7, and the saved counter starts at 1, hence 8.
    EXPECT_EQ(readSavedInt(save, "titleProgressIndex"), 8) << "the second title stands at 7/15";
    EXPECT_EQ(readSavedInt(save, "keyCount").value_or(50), 50) << "no hint was bought";

    std::vector<std::string> lines = readLines(dir.path / "data" / "analytics.jsonl");
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(countEvents(lines, "level_start", level), 1) << "level " << level;
        EXPECT_EQ(countEvents(lines, "level_complete", level), 1) << "level " << level;
    }
    EXPECT_EQ(countEvents(lines, "level_10", std::nullopt), 1);
}
