/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * printed text and, after the drag, the number left in the save. Runs that play a script get their
 * script and data folder from a TempDir, so no earlier save can influence them. The expected exit
 * codes are 0 for success, 1 for a run that fails and 2 for a command line that is refused.
 */
#include "BinaryRun.h"
#include "SaveReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using namespace e2e;


TEST(Binary, AScriptedDragLeavesItsResultInTheSave) {
    TempDir dir("sample");
    std::ofstream(dir.path / "play.txt") << "# drag the box onto the goal\nwait 5\ndrag-name box goal 20\nwait 5\n";
    RunResult run = runBinary("", {"--headless", "--scene", "scenes/sample.json", "--script", (dir.path / "play.txt").string(),
                             "--data-dir", (dir.path / "data").string(), "--seed", "3", "--log", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SHOWCASE: box reached goal (1)"), std::string::npos) << run.output;
    // A missing file or key reads as an empty optional, which differs from 1 and fails the check.
    EXPECT_EQ(readSavedInt(dir.path / "data" / "save.db", "showcase.goals"), 1);
}

TEST(Binary, AScriptErrorNamesItsLineAndFails) {
    TempDir dir("badscript");
    // The first line is valid, so the 2 in the message shows that lines are counted from 1.
    std::ofstream(dir.path / "bad.txt") << "wait 1\ntap-name sofa\n";
    RunResult run = runBinary("", {"--headless", "--scene", "scenes/sample.json", "--script", (dir.path / "bad.txt").string(),
                             "--data-dir", (dir.path / "data").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("bad.txt:2: no active object named 'sofa'"), std::string::npos) << run.output;
}

// The variables are dropped for the child only, so the test also works on a desktop.
TEST(Binary, WithoutADisplayItSaysSoAndSuggestsHeadless) {
    // SDL itself falls back to a driver that draws nowhere; the game must not run unseen on it.
    RunResult run = runBinary("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", {"--window", "640x360"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("there is no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
}

TEST(Binary, CommandLineMistakesAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frames", "x"}, "--frames takes a whole number above 0"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--setting", "nosuch=1"}, "nosuch"},
    };
    for (const Case& c : cases) {
        RunResult run = runBinary("", c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(Binary, ContentCheckPassesOnTheShippedContent) {
    RunResult run = runBinary("", {"--check-content"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("content ok"), std::string::npos) << run.output;
}
