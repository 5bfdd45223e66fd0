#include "BinaryRun.h"
#include "PlayScript.h"
#include "SaveReader.h"
#include "tests/soak/SoakBudget.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <thread>

using namespace e2e;

namespace {

// The newest level number whose level-start line reached the analytics file.
int lastLevelStarted(const std::vector<std::string>& lines) {
    int last = 0;
    for (int level = 1; level <= 48; ++level)
        if (countEvents(lines, "level_start", level) > 0) last = level;
    return last;
}

struct Kill {
    bool duringPlay = false;
    std::string problems; // empty when the save came through
};

// Plays `script` on a fresh save, kills the game after `delay`, and checks what it left: an intact
// file, every write that the analytics log proves was made, a restart that finds the save sound
// and changes none of it.
Kill killOnce(const std::string& script, std::chrono::milliseconds delay, int round) {
    Kill kill;
    auto problem = [&](const std::string& what) { kill.problems += "  " + what + "\n"; };
    TempDir dir("crash" + std::to_string(round));
    std::ofstream(dir.path / "play.txt") << script;
    const std::string data = (dir.path / "data").string();
    pid_t pid = spawnBinary({"--headless", "--script", (dir.path / "play.txt").string(), "--data-dir", data,
                             "--seed", "5", "--log", "-"},
                            (dir.path / "run.txt").string());
    if (pid <= 0) {
        problem("cannot start the game");
        return kill;
    }
    kill.duringPlay = killAfter(pid, delay);

    const auto save = dir.path / "data" / "save.db";
    if (!std::filesystem::exists(save)) return kill; // killed before the store was opened
    if (std::string verdict = integrityOf(save); verdict != "ok") problem("integrity check: " + verdict);
    std::vector<std::string> lines = readLines(dir.path / "data" / "analytics.jsonl");
    const int progress = readSavedInt(save, "progressIndex").value_or(0);
    // A level can only start once the one before it was recorded as passed, title included.
    if (progress < lastLevelStarted(lines) - 1)
        problem("progress " + std::to_string(progress) + " behind level " +
                std::to_string(lastLevelStarted(lines)));
    if (progress > 0 && readSavedInt(save, "titleProgressIndex").value_or(1) != progress + 1)
        problem("the title progress does not match progress " + std::to_string(progress));
    if (countEvents(lines, "tip_use_0", std::nullopt) > 0 && lastLevelStarted(lines) >= 2 &&
        readSavedInt(save, "keyCount") != 20)
        problem("the hint's payment was not saved before level 2 began");

    // The game starts again on the save and finds it sound.
    RunResult again = runBinary("", {"--headless", "--frames", "30", "--data-dir", data, "--log", "-"});
    if (again.exitCode != 0) problem("the restart failed: " + again.output);
    if (again.output.find("moved aside") != std::string::npos) problem("the restart moved the save aside");
    if (readSavedInt(save, "progressIndex").value_or(0) != progress)
        problem("the restart changed the progress");
    if (!kill.problems.empty())
        kill.problems = "killed after " + std::to_string(delay.count()) + " ms:\n" + kill.problems;
    return kill;
}

}  // namespace

// The game is killed at random moments while it passes levels and spends keys; each time the save
// is intact, holds every write that a later event proves was made, and the game starts again on it.
// TIBBLE_SOAK_KILLS sets the number of kills (make soak runs hundreds).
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

    const int kills = soak::budget("TIBBLE_SOAK_KILLS", 6);
    std::mt19937 random(unsigned(soak::budget("TIBBLE_SOAK_SEED", 5)));
    std::vector<std::chrono::milliseconds> delays;
    for (int i = 0; i < kills; ++i)
        delays.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
            runTime * std::uniform_real_distribution<double>(0.1, 0.95)(random)));

    std::atomic<int> next{0}, duringPlay{0};
    std::mutex mutex;
    std::string problems;
    const unsigned workers = kills <= 6 ? 2 : std::max(2u, std::thread::hardware_concurrency() / 3);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (int i; (i = next++) < kills;) {
                Kill kill = killOnce(script, delays[size_t(i)], i);
                duringPlay += kill.duringPlay;
                std::lock_guard lock(mutex);
                problems += kill.problems;
            }
        });
    for (auto& t : pool)
        t.join();
    EXPECT_TRUE(problems.empty()) << problems;
    EXPECT_GE(duringPlay, kills * 2 / 3) << "most kills must land while the game is still playing";
    std::printf("kill test: %d kills, %d during play, every save intact\n", kills, duringPlay.load());
}
