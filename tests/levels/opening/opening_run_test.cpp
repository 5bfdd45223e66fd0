// Every level of the opening run is solved by its scripted touches, through the real input, hit
// test, physics and components, and reports its completion exactly once. Each run renders the level
// at its start and once solved: into a temporary folder, or into TIBBLE_LEVEL_SHOTS when that names
// one (docs/screens/levels is made that way).

#include "tests/levels/opening/OpeningLevel.h"

#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

struct SolutionCase {
    const char* scenario;  // template and solution file name
};

class OpeningSolution : public ::testing::TestWithParam<SolutionCase> {};

constexpr float kCompletionSeconds = 1.35f;  // from CaseCompleted to DoCaseCompleted

std::filesystem::path shotFolder() {
    const char* folder = std::getenv("TIBBLE_LEVEL_SHOTS");
    if (folder && *folder) return folder;
    // One file per level and moment: parallel runs of different levels do not collide.
    std::filesystem::path temp = std::filesystem::temp_directory_path() / "tibble-level-shots";
    std::filesystem::create_directories(temp);
    return temp;
}

void screenshot(OpeningLevel& level, const std::string& scenario, const char* moment) {
    const std::filesystem::path file = shotFolder() / (scenario + "-" + moment + ".png");
    EXPECT_TRUE(level.harness.screenshot(file.string())) << file;
}

TEST_P(OpeningSolution, ScriptedTouchesSolveTheLevelOnce) {
    const std::string scenario = GetParam().scenario;
    OpeningLevel level(scenario);
    ASSERT_TRUE(level.root) << level.error;
    level.harness.seconds(0.5f);
    screenshot(level, scenario, "start");

    std::string problem;
    ASSERT_TRUE(level.playSolution(scenario, &problem)) << problem;
    level.harness.seconds(kCompletionSeconds + 0.2f);

    EXPECT_EQ(level.completions(), 1);
    screenshot(level, scenario, "solved");
    // Nothing in the level (drawn twice above) asked for a picture the atlas does not have.
    EXPECT_FALSE(level.harness.log().contains("RENDER: unknown picture"));
}

INSTANTIATE_TEST_SUITE_P(OpeningRun, OpeningSolution,
                         ::testing::Values(SolutionCase{"Scenario1"}, SolutionCase{"Scenario139"},
                                           SolutionCase{"Scenario54"}, SolutionCase{"Scenario45"},
                                           SolutionCase{"Scenario7"}, SolutionCase{"Scenario35"}),
                         [](const ::testing::TestParamInfo<SolutionCase>& param) { return std::string(param.param.scenario); });

}  // namespace
}  // namespace game::test
