// A new player plays the whole game through the binary, on an empty data folder with a real SQLite
// save: the title, play, all 48 levels of the play order through the real screens (the next button
// after each pass, the rating dialog and every interstitial closed by touch as they come), and the
// last next button back to the level list. What the run left behind is read as a person would:
// the save with SQLite, the analytics lines as JSON, the log.
//
// The titles are checked where they fall: runs of the same script cut after 5, 20 and 45 levels
// each end exactly at the start of the next title.

#include "tests/e2e/BinaryRun.h"
#include "tests/e2e/SaveReader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace e2e {
namespace {

constexpr int kLevels = 48;

std::string newPlayerScript() {
    std::ifstream in(TIBBLE_NEW_PLAYER_SCRIPT);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script up to the start of level `next` (its earlier levels passed, `next` loaded).
std::string cutBefore(const std::string& script, int next) {
    const size_t at = script.find("# --- level " + std::to_string(next) + ":");
    return script.substr(0, at) + "wait-seconds 2\n";
}

struct Played {
    RunResult run;
    std::filesystem::path save;
    std::vector<std::string> analytics;
    std::vector<std::string> log;
};

Played play(const TempDir& data, const std::string& script) {
    const std::filesystem::path file = data.path / "new-player.txt";
    std::ofstream(file) << script;
    Played played;
    played.run = runBinary("", {"--headless", "--data-dir", (data.path / "save").string(), "--script",
                                file.string(), "--log", (data.path / "log.txt").string()});
    played.save = data.path / "save" / "save.db";
    played.analytics = readLines(data.path / "save" / "analytics.jsonl");
    played.log = readLines(data.path / "log.txt");
    return played;
}

TEST(WholeGame, ANewPlayerPlaysEveryLevelToTheEndOfThePlayOrder) {
    const std::string script = newPlayerScript();
    ASSERT_NE(script.find("# --- level 48:"), std::string::npos) << "the script stops early:\n"
                                                                 << script.substr(script.rfind('#'));
    TempDir data("whole-game");
    const Played played = play(data, script);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output;
    EXPECT_EQ(integrityOf(played.save), "ok");

    EXPECT_EQ(readSavedInt(played.save, "progressIndex"), kLevels);
    EXPECT_EQ(readSavedInt(played.save, "titleIndex"), 3) << "three titles, and nothing after the third";
    EXPECT_EQ(readSavedInt(played.save, "keyCount").value_or(50), 50) << "no hint bought, no reward earned";
    EXPECT_EQ(readSavedInt(played.save, "RateUsShown"), 1);

    for (int level = 1; level <= kLevels; ++level) {
        EXPECT_EQ(countEvents(played.analytics, "level_start", level), 1) << "level " << level;
        EXPECT_EQ(countEvents(played.analytics, "level_complete", level), 1) << "level " << level;
    }
    EXPECT_EQ(countEvents(played.analytics, "level_start", kLevels + 1), 0)
        << "the last next leads to the list";
    for (const char* event : {"level_10", "level_15", "level_20"})
        EXPECT_EQ(countEvents(played.analytics, event, std::nullopt), 1) << event;

    // The interstitials at the scheduled passes and the rating dialog once, at the fifth: read off
    // the log, in order, against the passes before them.
    std::vector<int> advertsAfterPass, reviewsAfterPass;
    int passes = 0;
    for (const std::string& line : played.log) {
        if (line.find("Main -> DoCaseCompleted") != std::string::npos) ++passes;
        if (line.find("TAVRO - HandleAdOpened event received") != std::string::npos)
            advertsAfterPass.push_back(passes);
        if (line.find("REVIEW: rating dialog") != std::string::npos) reviewsAfterPass.push_back(passes);
    }
    EXPECT_EQ(passes, kLevels);
    EXPECT_EQ(advertsAfterPass, (std::vector<int>{7, 11, 15, 19, 23, 27, 31, 35, 39, 43}));
    EXPECT_EQ(reviewsAfterPass, (std::vector<int>{5}));
}

TEST(WholeGame, EachTitleIsCompleteExactlyAtItsPass) {
    const std::string script = newPlayerScript();
    struct Cut {
        int passed;
        int titleIndex;
    };
    for (const Cut cut : {Cut{5, 1}, Cut{20, 2}, Cut{45, 3}}) {
        SCOPED_TRACE(cut.passed);
        TempDir data("title-" + std::to_string(cut.passed));
        const Played played = play(data, cutBefore(script, cut.passed + 1));
        ASSERT_EQ(played.run.exitCode, 0) << played.run.output;
        EXPECT_EQ(readSavedInt(played.save, "progressIndex"), cut.passed);
        EXPECT_EQ(readSavedInt(played.save, "titleIndex"), cut.titleIndex);
        EXPECT_EQ(readSavedInt(played.save, "titleProgressIndex"), 1) << "the next title has not begun";
    }
}

} // namespace
} // namespace e2e
