// Every level of the game, one row each, held to the same bar: its scripted touches solve it through
// the real input, hit test, physics and components and it reports its completion exactly once, in
// the tests' harness and from outside through the binary (`tibble --headless --scenario N --script`);
// its hint pops its bubbles and stays while its main bubble is touched. A level that starts at random
// states the seed its solution was written for on the solution's first line (`# seed: S`).
//
// A new level joins by adding its row under its run. Its wrong paths are tested beside its run
// (tests/levels/<run>/ScenarioN_test.cpp).
//
// The solution runs render each level at its start and once solved, the hint runs render the hint:
// into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names one (docs/screens/levels).

#include "engine/runtime/Script.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/e2e/BinaryRun.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>

namespace game::test {
namespace {

struct LevelRow {
    const char* templateName; // "Scenarios/<templateName>", its solution "<templateName>.txt"
    int scenario;             // the scenario number a QA start loads
    // The level replaces the base's per-frame step (its own hit test): no touch closes its hint.
    bool ownFrameStep = false;
};

void PrintTo(const LevelRow& row, std::ostream* out) {
    *out << row.templateName;
}

constexpr LevelRow kLevels[] = {
    // Opening run (order indices 0 to 5).
    {"Scenario1", 1},
    {"Scenario139", 139},
    {"Scenario54", 54},
    {"Scenario45", 45},
    {"Scenario7", 7},
    {"Scenario35", 35},

    // Second run (order indices 6 to 11).
    {"Scenario9", 9},
    {"Scenario10", 10},
    {"Scenario101", 101},
    {"Scenario30", 30},
    {"Scenario12", 12},
    {"Scenario64", 64},

    // Third run (order indices 12 to 17).
    {"Scenario42", 42},
    {"Scenario13", 13},
    {"Scenario34", 34},
    {"Scenario102", 102},
    {"Scenario4", 4},
    {"Scenario11", 11},

    // Fourth run (order indices 18 to 23).
    {"Scenario19", 19},
    {"Scenario15", 15},
    {"Scenario20", 20},
    {"Scenario47", 47},
    {"Scenario24", 24},
    {"Scenario33", 33},

    // Fifth run (order indices 24 to 29).
    {"Scenario25", 25},
    {"Scenario63", 63},
    {"Scenario22", 22},
    {"Scenario43", 43},
    {"Scenario8", 8},
    {"Scenario17", 17},

    // Sixth run (order indices 30 to 35).
    {"Scenario16", 16},
    {"Scenario57", 57},
    {"Scenario32", 32},
    {"Scenario53", 53},
    {"Scenario65", 65},
    {"Scenario50", 50},

    // Seventh run (order indices 36 to 41).
    {"Scenario55", 55},
    {"Scenario52", 52},
    {"Scenario77", 77},
    {"Scenario91", 91},
    {"Scenario201", 201},
    {"Scenario90", 90},

    // Closing run (order indices 42 to 47).
    {"Scenario79", 79},
    {"Scenario95", 95},
    {"Scenario96", 96},
    {"Scenario88", 88},
    {"Scenario78", 78},
    {"Scenario5", 5},

    // Outside the play order.
    {"Scenario2", 2, true},
    {"Scenario29", 29},
    {"Scenario302", 302},
};

std::string rowName(const ::testing::TestParamInfo<LevelRow>& info) {
    return info.param.templateName;
}

// The level made under the seed its solution names (the tests' seed 1 when it names none).
struct SeededLevel {
    explicit SeededLevel(const LevelRow& row)
        : script(solutionScript(row.templateName)),
          level(row.templateName, engine::scriptSeed(script).value_or(1)) {}
    std::string script;
    LevelUnderTest level;
};

class LevelTable : public ::testing::TestWithParam<LevelRow> {};

TEST_P(LevelTable, ScriptedTouchesSolveTheLevelOnce) {
    const LevelRow row = GetParam();
    SeededLevel seeded(row);
    LevelUnderTest& level = seeded.level;
    ASSERT_TRUE(level.root) << level.error;
    ASSERT_FALSE(seeded.script.empty()) << "no solution " << row.templateName << ".txt";
    level.harness.seconds(0.5f);
    levelScreenshot(level.harness, row.templateName, "start");
    EXPECT_EQ(level.completions(), 0);

    level.play(seeded.script);
    level.waitForReport();

    EXPECT_EQ(level.completions(), 1);
    EXPECT_TRUE(level.shown("checkMark"));
    levelScreenshot(level.harness, row.templateName, "solved");
    // Nothing in the level (drawn twice above) asked for a picture the atlas does not have.
    EXPECT_FALSE(level.harness.log().contains("RENDER: unknown"));
}

TEST_P(LevelTable, TheSolutionSolvesTheLevelFromOutside) {
    const LevelRow row = GetParam();
    const std::string file = std::string(TIBBLE_LEVEL_SOLUTIONS_DIR) + "/" + row.templateName + ".txt";
    const e2e::RunResult run = e2e::runBinary(
        "", {"--headless", "--scenario", std::to_string(row.scenario), "--script", file, "--log", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    size_t reports = 0;
    for (size_t at = run.output.find(kCompletedLine); at != std::string::npos;
         at = run.output.find(kCompletedLine, at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << run.output;
}

TEST_P(LevelTable, TheHintPopsItsBubblesAndATouchOnTheMainBubbleKeepsIt) {
    const LevelRow row = GetParam();
    SeededLevel seeded(row);
    LevelUnderTest& level = seeded.level;
    ASSERT_TRUE(level.root) << level.error;
    auto* base = level.level<ScenarioMain>();
    ASSERT_NE(base, nullptr);
    base->showTips();
    level.harness.seconds(1);
    ASSERT_TRUE(level.shown("tips"));
    for (const char* bubble : {"tips/bubble1", "tips/bubble2", "tips/tip_off"}) {
        const engine::SceneObject* o = level.find(bubble);
        ASSERT_NE(o, nullptr) << bubble;
        EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-3f) << bubble;
    }
    levelScreenshot(level.harness, row.templateName, "hint");

    level.harness.tap(level.at("tips/tip_off"));
    EXPECT_TRUE(base->tipActive) << "the main bubble is the level's tip_off";
    level.harness.tap({-9.3f, -5.2f});
    EXPECT_EQ(base->tipActive, row.ownFrameStep) << "a touch elsewhere closes the hint";
    EXPECT_EQ(level.shown("tips"), row.ownFrameStep);
    EXPECT_EQ(level.completions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelTable, ::testing::ValuesIn(kLevels), rowName);

} // namespace
} // namespace game::test
