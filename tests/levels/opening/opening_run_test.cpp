// The opening run as a whole: every level is solved by its scripted touches, through the real
// input, hit test, physics and components, and reports its completion exactly once; every level's
// hint pops its bubbles; and the six levels play one after another through the game's own scene,
// from the play button to the sixth pass.
//
// Each solution run renders the level at its start and once solved, each hint run renders the hint
// and the run through the game renders each level under the game's interface: into a temporary folder, or
// into TIBBLE_LEVEL_SHOTS when that names one (docs/screens/levels is made that way).

#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/levels/framework/FramePiece.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/scenarios/Scenario45.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

const auto kOpeningRun =
    ::testing::Values("Scenario1", "Scenario139", "Scenario54", "Scenario45", "Scenario7", "Scenario35");

class OpeningSolution : public ::testing::TestWithParam<const char*> {};

TEST_P(OpeningSolution, ScriptedTouchesSolveTheLevelOnce) {
    const std::string scenario = GetParam();
    LevelUnderTest level(scenario);
    ASSERT_TRUE(level.root) << level.error;
    level.harness.seconds(0.5f);
    levelScreenshot(level.harness, scenario, "start");

    std::string problem;
    ASSERT_TRUE(level.playSolution(scenario, &problem)) << problem;
    level.harness.seconds(kCompletionSeconds + 0.2f);

    EXPECT_EQ(level.completions(), 1);
    levelScreenshot(level.harness, scenario, "solved");
    // Nothing in the level (drawn twice above) asked for a picture the atlas does not have.
    EXPECT_FALSE(level.harness.log().contains("RENDER: unknown"));
}

INSTANTIATE_TEST_SUITE_P(OpeningRun, OpeningSolution, kOpeningRun, levelName);

class OpeningHint : public ::testing::TestWithParam<const char*> {};

float scaleOf(const LevelUnderTest& level, const char* path) {
    const engine::SceneObject* o = level.find(path);
    return o ? o->transform().localScale().x : -1.0f;
}

TEST_P(OpeningHint, TheHintPopsItsBubblesAndATouchOnTheMainBubbleKeepsIt) {
    const std::string scenario = GetParam();
    LevelUnderTest level(scenario);
    ASSERT_TRUE(level.root) << level.error;
    auto* base = level.root->getComponent<ScenarioMain>();
    ASSERT_NE(base, nullptr);
    base->showTips();
    level.harness.seconds(1);
    ASSERT_TRUE(level.shown("tips"));
    EXPECT_NEAR(scaleOf(level, "tips/bubble1"), 1.0f, 1e-3f);
    EXPECT_NEAR(scaleOf(level, "tips/bubble2"), 1.0f, 1e-3f);
    EXPECT_NEAR(scaleOf(level, "tips/tip_off"), 1.0f, 1e-3f);
    levelScreenshot(level.harness, scenario, "hint");

    level.harness.tap(level.at("tips/tip_off"));
    EXPECT_TRUE(base->tipActive) << "the main bubble is the level's tip_off";
    level.harness.tap({-9.3f, -5.2f});
    EXPECT_FALSE(base->tipActive);
    EXPECT_FALSE(level.shown("tips"));
    EXPECT_EQ(level.completions(), 0);
}

INSTANTIATE_TEST_SUITE_P(OpeningRun, OpeningHint, kOpeningRun, levelName);

// Scenario 45's pieces start at random turns, which depend on everything drawn before the level was
// made; inside the game the taps are read off the pieces themselves.
std::string uprightTaps(const engine::SceneObject& level) {
    std::string script;
    for (const engine::Ref<FramePiece>& piece : level.getComponent<Scenario45>()->framePieces)
        for (int turn = piece->getSpin(); turn != 0 && turn < 4; ++turn)
            script += "tap-name " + piece->name() + "\nwait 30\n";
    return script;
}

TEST(OpeningRunInTheGame, TheSixLevelsPlayOneAfterAnotherFromThePlayButton) {
    GameHarness h;
    h.store().setInt("RateUsShown", 1);  // no rating dialog over the passed screen of level 5
    const engine::LoadResult scene = h.loadScene("scenes/main.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    h.frames(1);
    ASSERT_NE(GameManager::instance, nullptr);
    std::string error;
    ASSERT_TRUE(h.runScript("tap-bound OnpLayClicked\n", &error)) << error;

    const char* order[] = {"Scenario1", "Scenario139", "Scenario54", "Scenario45", "Scenario7", "Scenario35"};
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(order[index]);
        h.frames(2);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, order[index]);
        levelScreenshot(h, order[index], "game");
        const std::string script =
            level->name == "Scenario45" ? uprightTaps(*level) : solutionScript(order[index]);
        ASSERT_TRUE(h.runScript(script, &error)) << error;
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player::getProgressIndex(), index + 1);
        if (index < 5) {
            ASSERT_TRUE(h.runScript("tap-bound GoToNextScenario\n", &error)) << error;
        }
    }
}

}  // namespace
}  // namespace game::test
