// Scenario 1: the sausage reaches the bowl through a drag; other reports and short drags change
// nothing; the tutorial hand plays its one gesture.

#include "engine/render/SpriteRenderer.h"
#include "game/levels/scenarios/Scenario1.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

float handAlpha(const LevelUnderTest& level) {
    const engine::SceneObject* hand = level.find("tutorialHand");
    const auto* sprite = hand ? hand->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? sprite->color.a : -1.0f;
}

TEST(Scenario1, AReportWithAnotherIndexNeitherFillsTheBowlNorSolves) {
    LevelUnderTest level("Scenario1");
    ASSERT_TRUE(level.root) << level.error;
    level.level<Scenario1>()->TargetReached(1);
    level.harness.seconds(2);
    EXPECT_TRUE(level.harness.log().contains("==> TargetReached Scenario1"));
    EXPECT_FALSE(level.shown("bowl/sousage"));
    EXPECT_EQ(level.completions(), 0);
}

// Let go away from the bowl (in mid-air, or on Tibble's chest), the sausage drops to the floor in
// front of where it was let go, and the level is not solved; from there it still reaches the bowl.
class Scenario1LetGo : public ::testing::TestWithParam<engine::Vec2> {};

TEST_P(Scenario1LetGo, ASausageLetGoOutsideTheBowlFallsToTheFloorAndDoesNotSolve) {
    constexpr float kFloorTop = -3.9f, kFloorBottom = -4.6f; // the front of the floor, at Tibble's paws
    LevelUnderTest level("Scenario1");
    ASSERT_TRUE(level.root) << level.error;
    const engine::Vec2 away = GetParam();
    level.harness.drag(level.at("sausage"), away, 20);
    level.harness.seconds(2);
    EXPECT_TRUE(level.shown("sausage"));
    const engine::Vec2 rest = level.at("sausage");
    EXPECT_NEAR(rest.x, away.x, 0.01f);
    EXPECT_LE(rest.y, kFloorTop + 0.01f);
    EXPECT_GE(rest.y, kFloorBottom - 0.01f);
    EXPECT_FALSE(level.shown("bowl/sousage"));
    EXPECT_EQ(level.completions(), 0);

    level.harness.drag(rest, level.at("bowl"), 20);
    level.harness.seconds(1.6f);
    EXPECT_FALSE(level.shown("sausage"));
    EXPECT_TRUE(level.shown("bowl/sousage"));
    EXPECT_EQ(level.completions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, Scenario1LetGo,
                         ::testing::Values(engine::Vec2{-1.5f, 0.5f}, engine::Vec2{4.6f, -2.4f}));

TEST(Scenario1, TheHandFadesInJumpsToTheBowlAndFadesOutOnce) {
    LevelUnderTest level("Scenario1");
    ASSERT_TRUE(level.root) << level.error;
    level.harness.seconds(0.4f);
    EXPECT_FALSE(level.shown("tutorialHand")); // shown 0.5 s into the level

    level.harness.seconds(0.8f); // shown, then 0.5 s of start delay, then fading in
    EXPECT_TRUE(level.shown("tutorialHand"));
    EXPECT_GT(handAlpha(level), 0.0f);
    EXPECT_LT(handAlpha(level), 1.0f);

    level.harness.seconds(3.0f); // jump (1.4 s) and fade out (1 s) are over
    EXPECT_TRUE(level.shown("tutorialHand"));
    EXPECT_FLOAT_EQ(handAlpha(level), 0.0f);
    EXPECT_NEAR(level.at("tutorialHand").x, level.at("endPosHand").x, 1e-3f);
    EXPECT_NEAR(level.at("tutorialHand").y, level.at("endPosHand").y, 1e-3f);

    level.harness.seconds(3.0f); // and it does not play again
    EXPECT_FLOAT_EQ(handAlpha(level), 0.0f);
}

} // namespace
} // namespace game::test
