// A new player from a fresh save: the title screen, play, and the first twelve levels in order through
// the real screens and buttons, solved by their scripted touches, with the rating dialog and the
// interstitial adverts closed by touch as they come. The save is a real SQLite file and the analytics
// a real analytics.jsonl.

#include "engine/overlays/SystemOverlays.h"
#include "game/levels/framework/FramePiece.h"
#include "game/levels/scenarios/Scenario45.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using game::test::GameHarness;

namespace {

const int kFirstTwelve[] = {1, 139, 54, 45, 7, 35, 9, 10, 101, 30, 12, 64};

std::string solutionScript(int scenario) {
    std::ifstream in(std::string(TIBBLE_SOURCE_DIR) + "/tests/levels/solutions/Scenario" + std::to_string(scenario) +
                     ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture puzzle's pieces start at random turns (everything drawn before the level decides
// them), so its taps are read off the pieces: each needs (4 - turn) % 4 quarter turns.
std::string pictureTaps(const engine::SceneObject& level) {
    std::string script = "wait 10\n";
    for (const auto& piece : level.getComponent<game::Scenario45>()->framePieces)
        for (int turn = piece->getSpin(); turn % 4 != 0; ++turn) script += "tap-name " + piece->name() + "\nwait 30\n";
    return script;
}

int countEvents(const std::vector<nlohmann::json>& lines, const std::string& event, int level = -1) {
    int n = 0;
    for (const auto& j : lines)
        if (j.value("event", "") == event && (level < 0 || j.value("level", -1) == level)) ++n;
    return n;
}

}  // namespace

TEST(NewPlayer, PlaysTheFirstTwelveLevelsThroughTheRealScreens) {
    const fs::path data = fs::temp_directory_path() / ("tibble-new-player-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::ServicesConfig config = game::test::memoryServices();
    config.dataFolder = data;
    {
        GameHarness h(config);
        auto overlays = engine::attachOverlays(h.engine(), h.services());
        ASSERT_TRUE(h.loadScene("scenes/main.json").ok());
        std::string error;
        ASSERT_TRUE(h.runScript("wait 20\ntap-bound OnpLayClicked\nwait 30\n", &error)) << error;
        for (size_t i = 0; i < std::size(kFirstTwelve); ++i) {
            const int scenario = kFirstTwelve[i];
            SCOPED_TRACE("Scenario" + std::to_string(scenario));
            engine::SceneObject* level = h.scene().findDeep("Scenario" + std::to_string(scenario));
            ASSERT_NE(level, nullptr) << "the level is on screen";
            const std::string solution = scenario == 45 ? pictureTaps(*level) : solutionScript(scenario);
            ASSERT_TRUE(h.runScript(solution, &error)) << error;
            ASSERT_TRUE(h.runScript("wait-seconds 2\n", &error)) << error;  // the passed screen comes at 1.35 s
            if (i == 4) {
                // The first pass at level number 5 completes the first title and offers the rating
                // dialog once the title has been celebrated: "Not now".
                EXPECT_FALSE(h.services().review().dialog().visible()) << "not over the celebration";
                ASSERT_TRUE(h.runScript("wait-seconds 5\n", &error)) << error;
                ASSERT_TRUE(h.services().review().dialog().visible()) << "the rating dialog is offered";
                ASSERT_TRUE(h.runScript("tap -2 -2.5\nwait 10\n", &error)) << error;
                EXPECT_FALSE(h.services().review().dialog().visible());
            }
            ASSERT_TRUE(h.runScript("tap-bound GoToNextScenario\nwait 30\n", &error)) << error;
            if (i == 6 || i == 10) {
                // Progress 7 and 11 show an interstitial over the new level: watch it, then close it.
                EXPECT_TRUE(h.services().adverts().screen().visible()) << "an interstitial after pass " << i + 1;
                ASSERT_TRUE(h.runScript("wait-seconds 5.5\ntap 7.7 4.52\nwait 10\n", &error)) << error;
                EXPECT_FALSE(h.services().adverts().screen().visible());
            }
        }
        engine::KeyValueStore& store = h.store();
        EXPECT_EQ(store.getInt("progressIndex"), 12);
        EXPECT_EQ(store.getInt("titleIndex"), 1) << "the first title (5 passes) is complete";
        EXPECT_EQ(store.getInt("titleProgressIndex"), 8) << "the second title stands at 7/15";
        EXPECT_EQ(store.getInt("keyCount", 50), 50) << "no hint was bought";
        h.scene().destroyAll();
    }
    std::vector<nlohmann::json> lines;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    for (int level = 1; level <= 12; ++level) {
        EXPECT_EQ(countEvents(lines, "level_start", level), 1) << "level " << level;
        EXPECT_EQ(countEvents(lines, "level_complete", level), 1) << "level " << level;
    }
    EXPECT_EQ(countEvents(lines, "level_10"), 1);
    EXPECT_EQ(countEvents(lines, "level_start", 13), 1) << "the next button led on to level 13";
    fs::remove_all(data);
}
