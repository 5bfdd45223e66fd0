// Scenario 63, the thermometer: the level is solved by the time the finger has been held, counted
// from a touch that began on "aim", and not by the column's height; the column rises a fixed step a
// frame with its foot in place, and a hold let go early puts it back to rest.

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "game/levels/scenarios/Scenario63.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario63Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        thermometer = level.level<Scenario63>();
        ASSERT_TRUE(thermometer);
        column = &level.find("aim/columnSpace/temperature")->transform();
        restY = column->localPosition().y;
    }
    [[nodiscard]] float heightScale() const { return column->localScale().y; }
    // The column's foot in its own space: its middle minus half its height (2 units at scale 1).
    [[nodiscard]] float foot() const { return column->localPosition().y - heightScale(); }

    LevelUnderTest level{"Scenario63"};
    Scenario63* thermometer = nullptr;
    engine::Transform* column = nullptr;
    float restY = 0;
};

TEST_F(Scenario63Test, LetGoBeforeTwoSecondsTheColumnDropsBackAndTheTimeStartsAgain) {
    EXPECT_FLOAT_EQ(thermometer->startY, restY);
    level.harness.hold(level.at("aim"), 1.9f);
    EXPECT_FALSE(thermometer->tapDone);
    EXPECT_FALSE(thermometer->tapINProccess);
    EXPECT_EQ(thermometer->nextTime, 0.0f);
    EXPECT_EQ(heightScale(), Scenario63::kRestTemp);
    EXPECT_EQ(column->localPosition().y, restY);
    EXPECT_EQ(thermometer->currentTemp, Scenario63::kRestTemp);

    // A second hold of 1.9 s does not add up with the first.
    level.harness.hold(level.at("aim"), 1.9f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_EQ(heightScale(), Scenario63::kRestTemp);
}

TEST_F(Scenario63Test, TheColumnRisesAFixedStepAFrameWithItsFootInPlace) {
    const float restFoot = foot();
    level.harness.down(level.at("aim")); // the touch's first frame is the hold's first frame
    EXPECT_FLOAT_EQ(heightScale(), Scenario63::kRestTemp + Scenario63::kStepPerFrame);
    for (int frames = 2; frames <= 60; ++frames) {
        level.harness.frames(1);
        ASSERT_NEAR(heightScale(), Scenario63::kRestTemp + frames * Scenario63::kStepPerFrame, 1e-4f)
            << frames;
        ASSERT_NEAR(foot(), restFoot, 1e-4f) << frames;
    }
    EXPECT_EQ(column->localScale().x, 1.0f);
}

TEST_F(Scenario63Test, TheLevelIsSolvedOnTheFirstFrameTheHeldTimeReachesTwoSeconds) {
    // At 30 frames a second the column has risen half as far as at 60 when the time is up.
    struct Rate {
        float delta;
        int framesToTwoSeconds;
    };
    for (const Rate rate : {Rate{1.0f / 60.0f, 120}, Rate{1.0f / 30.0f, 60}}) {
        LevelUnderTest fresh("Scenario63");
        ASSERT_TRUE(fresh.root) << fresh.error;
        const Scenario63& t = *fresh.level<Scenario63>();
        fresh.harness.down(fresh.at("aim"));
        float held = fresh.harness.scene().time().deltaTime;
        int frames = 1;
        while (held < t.interval && frames < 500) {
            ASSERT_FALSE(t.tapDone) << "after " << held << " s";
            fresh.harness.engine().frame(rate.delta);
            held += rate.delta;
            ++frames;
        }
        EXPECT_TRUE(t.tapDone) << rate.delta;
        EXPECT_NEAR(frames, rate.framesToTwoSeconds, 1) << rate.delta;
        EXPECT_NEAR(t.currentTemp, Scenario63::kRestTemp + frames * Scenario63::kStepPerFrame, 1e-3f);
        EXPECT_LT(t.currentTemp, Scenario63::kMaxTemp) << "solved below the top of the scale";
    }
}

TEST_F(Scenario63Test, AHoldThatLeavesTheThermometerStillCountsAndTheColumnStaysOnceSolved) {
    level.harness.down(level.at("aim"));
    level.harness.move({8.0f, -4.5f});
    level.harness.seconds(2.05f);
    EXPECT_TRUE(thermometer->tapDone);
    const float solvedScale = heightScale();
    level.harness.up();
    level.harness.frames(3);
    EXPECT_EQ(heightScale(), solvedScale) << "once solved, letting go keeps the column up";
    // A later hold changes nothing.
    level.harness.hold(level.at("aim"), 1.0f);
    EXPECT_EQ(heightScale(), solvedScale);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario63Test, ATouchThatBeginsBesideTheThermometerHoldsNothing) {
    level.harness.down({6.0f, 3.0f});
    level.harness.move(level.at("aim"));
    level.harness.seconds(2.5f);
    EXPECT_FALSE(thermometer->tapINProccess);
    EXPECT_EQ(heightScale(), Scenario63::kRestTemp);
    level.harness.up();
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
