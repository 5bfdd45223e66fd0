// Scenario 101, the sunset: nothing happens while the sun is above y -3; the first frame it is at -3
// or lower the sun sets and the night sky fades in over 2 s, once, and the level is solved when the
// sky is dark.

#include "engine/render/SpriteRenderer.h"
#include "game/levels/scenarios/Scenario101.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario101Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        sunset = level.level<Scenario101>();
        ASSERT_TRUE(sunset);
    }
    float nightAlpha() const { return level.find("night")->getComponent<engine::SpriteRenderer>()->color.a; }

    LevelUnderTest level{"Scenario101"};
    Scenario101* sunset = nullptr;
};

TEST_F(Scenario101Test, TheSunSetsOnTheFirstFrameItIsLowEnoughAndOnlyOnce) {
    const engine::Vec2 sun = level.position("sun").xy();
    level.harness.down(sun);
    for (float y : {1.0f, -1.0f, -2.9f})
        level.harness.move({sun.x, y});
    level.harness.frames(30);
    EXPECT_FALSE(sunset->isPassed) << "held just above the line";
    EXPECT_FALSE(level.shown("night"));

    // The level looks at the sun before the drag moves it (the level's object comes first in the
    // frame), so it sees the sun below the line in the frame after the move.
    level.harness.move({sun.x, -3.05f});
    EXPECT_FALSE(sunset->isPassed);
    level.harness.frames(1);
    EXPECT_TRUE(sunset->isPassed);
    EXPECT_TRUE(level.shown("night"));
    // The finger stays down and keeps moving below the line: nothing starts again.
    for (float y : {-3.5f, -4.0f, -3.2f})
        level.harness.move({sun.x, y});
    level.harness.up();

    level.harness.seconds(1.0f);
    EXPECT_GT(nightAlpha(), 0.0f);
    EXPECT_LT(nightAlpha(), 1.0f);
    EXPECT_EQ(level.completions(), 0);
    level.harness.seconds(1.1f);
    EXPECT_FLOAT_EQ(nightAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(level.position("sun").y, Scenario101::kSunFinalY);
    level.harness.seconds(4.0f);
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
