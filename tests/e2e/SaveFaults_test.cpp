// The save under faults, seen from outside: a second copy of the game on the same save, and a
// full disk while the player plays on.

#include "BinaryRun.h"
#include "PlayScript.h"
#include "SaveReader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

using namespace e2e;

namespace {

// Runs the binary to its end with files limited to `fileSizeLimit` bytes; its log goes to `logFile`.
int runWithFileSizeLimit(const std::vector<std::string>& args, rlim_t fileSizeLimit,
                         const std::string& logFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    } else if (pid < 0) {
        return -1;
    }
    // The parent only waits: spawnBinary's child replaces itself with the game.
    pid_t game = pid == 0 ? spawnBinary(args, logFile) : pid;
    if (pid == 0) {
        int status = 0;
        ::waitpid(game, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SaveFaults, ASecondCopyOfTheGameLeavesTheSaveAloneAndSaysSo) {
    TempDir dir("second-copy");
    const std::string data = (dir.path / "data").string();
    pid_t first = spawnBinary({"--headless", "--frames", "100000000", "--data-dir", data},
                              (dir.path / "first.txt").string());
    ASSERT_GT(first, 0);
    for (int i = 0; i < 500 && !std::filesystem::exists(dir.path / "data" / "save.db"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    RunResult second = runBinary("", {"--headless", "--frames", "30", "--data-dir", data, "--log", "-"});
    killAfter(first, std::chrono::milliseconds(0));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("is in use by another copy of the game"), std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("Progress cannot be saved; the player is told"), std::string::npos);
    EXPECT_EQ(integrityOf(dir.path / "data" / "save.db"), "ok");
}

// Past the limit the kernel would end the game with SIGXFSZ; it plays on, tells the player, and
// keeps every write for the run.
TEST(SaveFaults, AFullDiskIsToldToThePlayerWhoPlaysOn) {
    TempDir dir("full-disk");
    std::ofstream(dir.path / "play.txt") << newPlayerScript(3);
    const std::string log = (dir.path / "run.txt").string();
    const int exitCode =
        runWithFileSizeLimit({"--headless", "--script", (dir.path / "play.txt").string(), "--data-dir",
                              (dir.path / "data").string(), "--seed", "5", "--log", "-"},
                             24 * 1024, log);
    const std::string output = readAll(log);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("STORE: cannot save to"), std::string::npos) << output;
    EXPECT_NE(output.find("Progress cannot be saved; the player is told"), std::string::npos) << output;
    EXPECT_EQ(integrityOf(dir.path / "data" / "save.db"), "ok");
}
