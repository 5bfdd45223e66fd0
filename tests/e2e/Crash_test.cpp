#include "BinaryRun.h"
#include "PlayScript.h"
#include "SaveReader.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace e2e;

namespace {

// The newest level number whose level-start line reached the analytics file.
int lastLevelStarted(const std::vector<std::string>& lines) {
    int last = 0;
    for (int level = 1; level <= 48; ++level)
        if (countEvents(lines, "level_start", level) > 0) last = level;
    return last;
}

}  // namespace

// The game is killed at several moments while it passes levels and spends keys; each time the save
// is intact, holds every write that a later event proves was made, and the game starts again on it.
TEST(CrashSafety, AKilledGameLeavesAnIntactSaveWithEveryCompletedWrite) {
    // Level 1 buys its hint (50 keys leave 20) before it is solved; then the levels go on.
    std::string script = newPlayerScript(3);
    const std::string buy = "tap-bound OnShowTipClicked\nwait 20\ntap 0 -4.5\nwait 10\n";
    script.insert(script.find("# --- Scenario1\n"), buy);
    // A whole run first, to know how long the play lasts on this machine; the kills land within it.
    TempDir whole("crash-whole");
    std::ofstream(whole.path / "play.txt") << script;
    auto started = std::chrono::steady_clock::now();
    RunResult full = runBinary("", {"--headless", "--script", (whole.path / "play.txt").string(), "--data-dir",
                                    (whole.path / "data").string(), "--seed", "5"});
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const auto runTime = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(readSavedInt(whole.path / "data" / "save.db", "keyCount"), 20);
    EXPECT_EQ(readSavedInt(whole.path / "data" / "save.db", "progressIndex"), 3);

    int killsDuringPlay = 0;
    for (int percent : {15, 30, 45, 60, 75, 90}) {
        const auto killAt = std::chrono::duration_cast<std::chrono::milliseconds>(runTime * percent / 100);
        SCOPED_TRACE("killed after " + std::to_string(killAt.count()) + " ms");
        TempDir dir("crash" + std::to_string(percent));
        std::ofstream(dir.path / "play.txt") << script;
        const std::string data = (dir.path / "data").string();
        pid_t pid = spawnBinary({"--headless", "--script", (dir.path / "play.txt").string(), "--data-dir", data,
                                 "--seed", "5", "--log", "-"},
                                (dir.path / "run.txt").string());
        ASSERT_GT(pid, 0);
        if (killAfter(pid, killAt)) ++killsDuringPlay;

        const auto save = dir.path / "data" / "save.db";
        if (!std::filesystem::exists(save)) continue;  // killed before the store was opened
        EXPECT_EQ(integrityOf(save), "ok");
        std::vector<std::string> lines = readLines(dir.path / "data" / "analytics.jsonl");
        int progress = readSavedInt(save, "progressIndex").value_or(0);
        // A level can only start once the one before it was recorded as passed.
        EXPECT_GE(progress, lastLevelStarted(lines) - 1);
        if (countEvents(lines, "tip_use_0", std::nullopt) > 0 && lastLevelStarted(lines) >= 2) {
            EXPECT_EQ(readSavedInt(save, "keyCount"), 20) << "the hint's payment was made before level 2 began";
        }

        // The game starts again on the save and finds it sound.
        RunResult again = runBinary("", {"--headless", "--frames", "30", "--data-dir", data, "--log", "-"});
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(again.output.find("moved aside"), std::string::npos) << again.output;
        EXPECT_EQ(readSavedInt(save, "progressIndex").value_or(0), progress);
    }
    EXPECT_GE(killsDuringPlay, 4) << "most kills must land while the game is still playing";
}
