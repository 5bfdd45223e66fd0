// Scenario 139: wrong bags swell and vanish without a penalty; the red bag still solves the level.

#include "tests/levels/support/LevelUnderTest.h"

#include <array>

namespace game::test {
namespace {

constexpr std::array<const char*, 3> kWrongBags{"139_blue", "139_green", "139_blue2"};

float scaleOf(const LevelUnderTest& level, const char* bag) {
    const engine::SceneObject* o = level.find(bag);
    return o ? o->transform().localScale().x : -1.0f;
}

TEST(Scenario139, EveryWrongBagVanishesAndTheRedOneStillSolves) {
    LevelUnderTest level("Scenario139");
    ASSERT_TRUE(level.root) << level.error;
    level.harness.tap(level.at("beam"));  // not a bag: nothing happens
    for (const char* bag : kWrongBags) {
        level.harness.tap(level.at(bag));
        level.harness.seconds(0.55f);
        EXPECT_GT(scaleOf(level, bag), 1.5f) << bag << " swells";
        level.harness.seconds(0.6f);
        EXPECT_FLOAT_EQ(scaleOf(level, bag), 0.0f) << bag << " vanishes";
    }
    EXPECT_FLOAT_EQ(scaleOf(level, "139_red"), 1.0f);
    EXPECT_EQ(level.completions(), 0);

    level.harness.tap(level.at("139_red"));
    level.harness.seconds(1.6f);
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenario139, TouchingASwellingBagAgainStartsItsSequenceAgain) {
    LevelUnderTest level("Scenario139");
    ASSERT_TRUE(level.root) << level.error;
    const engine::Vec2 green = level.at("139_green");
    level.harness.tap(green);
    level.harness.seconds(0.3f);
    level.harness.tap(green);      // still under the finger while it swells
    level.harness.seconds(0.75f);  // the first sequence alone would be over by now
    EXPECT_GT(scaleOf(level, "139_green"), 0.5f);
    level.harness.seconds(0.4f);
    EXPECT_FLOAT_EQ(scaleOf(level, "139_green"), 0.0f);
    EXPECT_EQ(level.completions(), 0);
}

}  // namespace
}  // namespace game::test
