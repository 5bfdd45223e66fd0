// Scenario 11, the steam and the door: the two steps count in either order; on the frame both are
// done the final animation starts, once: the puddle fades in over 1 s and then the level is solved,
// the gusts fade (2 s, 1.7 s, 1.2 s) while the draught carries them to local x -25 in 10 s. Touches
// after that start nothing again.

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/scenarios/Scenario11.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

float alphaOf(const LevelUnderTest& level, const std::string& path) {
    return level.find(path)->getComponent<engine::SpriteRenderer>()->color.a;
}

struct Order {
    const char* name;
    const char* first;
    const char* second;
};

class Scenario11Orders : public ::testing::TestWithParam<Order> {};

TEST_P(Scenario11Orders, TheFinalAnimationPlaysOnceWhicheverStepComesLast) {
    LevelUnderTest level("Scenario11");
    ASSERT_TRUE(level.root) << level.error;
    const Order order = GetParam();

    level.harness.tap(level.at(order.first));
    level.harness.tap(level.at(order.first)); // the same step again
    level.harness.seconds(0.5f);
    EXPECT_FALSE(level.shown("water3")) << "one step alone ends nothing";
    EXPECT_FALSE(level.shown("wind"));

    level.harness.tap(level.at(order.second));
    EXPECT_FALSE(level.shown("waterSteam"));
    EXPECT_TRUE(level.shown("doorOpen"));
    EXPECT_FALSE(level.shown("doorClose"));
    ASSERT_TRUE(level.shown("water3"));
    ASSERT_TRUE(level.shown("wind"));

    level.harness.seconds(0.9f);
    EXPECT_LT(alphaOf(level, "water3"), 1.0f);
    EXPECT_FALSE(level.shown("checkMark"));
    level.harness.seconds(0.15f);
    EXPECT_FLOAT_EQ(alphaOf(level, "water3"), 1.0f);
    EXPECT_TRUE(level.shown("checkMark"));
    EXPECT_GT(alphaOf(level, "wind/wind2"), 0.0f); // fading over 1.2 s

    // Both steps again, and the hall touched: nothing starts over, no tween is added.
    const std::size_t tweens = engine::TweenManager::of(level.harness.scene()).tweensInUse();
    level.harness.tap(level.at("Tag1"));
    level.harness.tap(level.at("doorOpen"));
    level.harness.seconds(1.0f);
    EXPECT_LE(engine::TweenManager::of(level.harness.scene()).tweensInUse(), tweens);
    EXPECT_FLOAT_EQ(alphaOf(level, "water3"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(level, "wind/wind2"), 0.0f); // 1.2 s
    EXPECT_FLOAT_EQ(alphaOf(level, "wind/wind1"), 0.0f); // 1.7 s
    EXPECT_FLOAT_EQ(alphaOf(level, "wind"), 0.0f);       // 2 s
    const float windX = level.find("wind")->transform().localPosition().x;
    EXPECT_LT(windX, 3.8f);
    EXPECT_GT(windX, Scenario11::kWindDriftX);
    level.harness.seconds(8.0f);
    EXPECT_FLOAT_EQ(level.find("wind")->transform().localPosition().x, Scenario11::kWindDriftX);
    EXPECT_EQ(level.completions(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, Scenario11Orders,
                         ::testing::Values(Order{"ValveThenDoor", "Tag1", "doorClose"},
                                           Order{"DoorThenValve", "doorClose", "Tag1"}),
                         [](const ::testing::TestParamInfo<Order>& param) {
                             return std::string(param.param.name);
                         });

TEST(Scenario11, TouchesElsewhereTakeNoStep) {
    LevelUnderTest level("Scenario11");
    ASSERT_TRUE(level.root) << level.error;
    for (engine::Vec2 at :
         {level.at("pipe/joint"), level.at("waterSteam"), level.at("cat"), engine::Vec2{3.0f, 2.5f}})
        level.harness.tap(at);
    level.harness.seconds(1.2f);
    auto* hall = level.level<Scenario11>();
    EXPECT_FALSE(hall->firstStep);
    EXPECT_FALSE(hall->secondStep);
    EXPECT_TRUE(level.shown("waterSteam"));
    EXPECT_FALSE(level.shown("water3"));
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
