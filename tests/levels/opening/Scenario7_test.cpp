// Scenario 7: the switch works only once the battery is in; the fan turns two turns a second and
// the ship starts half a second later, 0.05 a frame, completing on the first frame at x 3 or more.

#include "game/levels/scenarios/Scenario7.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

float bladeAngle(const LevelUnderTest& level) {
    return level.find("fan/head/fanBlades")->transform().localEulerAngles().z;
}

void insertBattery(LevelUnderTest& level) {
    level.harness.drag(level.at("battery"), level.at("fan/batteryBox"), 30);
    level.harness.frames(2);
}

TEST(Scenario7, TheSwitchBeforeTheBatteryDoesNothingAndIsNotRemembered) {
    LevelUnderTest level("Scenario7");
    ASSERT_TRUE(level.root) << level.error;
    const float restingBlades = bladeAngle(level);
    level.harness.tap(level.at("tap1"));
    level.harness.seconds(1);
    EXPECT_TRUE(level.shown("tap1/fanBtnOff"));
    EXPECT_FALSE(level.shown("tap1/fanBtnOn"));
    EXPECT_FLOAT_EQ(bladeAngle(level), restingBlades);

    insertBattery(level);
    EXPECT_TRUE(level.shown("fan/batteryIn"));
    EXPECT_FALSE(level.shown("battery"));
    level.harness.seconds(1);
    EXPECT_FALSE(level.level<Scenario7>()->fanOnRotation);  // the early tap was not kept
    EXPECT_FLOAT_EQ(bladeAngle(level), restingBlades);

    level.harness.tap(level.at("tap1"));
    EXPECT_TRUE(level.shown("tap1/fanBtnOn"));
    EXPECT_FALSE(level.shown("tap1/fanBtnOff"));
    EXPECT_TRUE(level.harness.log().contains("tap1"));
}

TEST(Scenario7, TheShipSailsHalfASecondAfterTheFanAndArrivesAtThree) {
    LevelUnderTest level("Scenario7");
    ASSERT_TRUE(level.root) << level.error;
    const Scenario7& scenario = *level.level<Scenario7>();
    engine::Transform& ship = level.find("ship")->transform();
    const float startX = ship.localPosition().x;
    insertBattery(level);
    level.harness.tap(level.at("tap1"));  // the tap's up frame is the fan's first frame

    const float blades = bladeAngle(level);
    level.harness.frames(14);
    EXPECT_NEAR(std::fmod(bladeAngle(level) - blades + 360.0f, 360.0f), 14 * 12.0f, 0.5f);  // 720 a second
    EXPECT_FLOAT_EQ(ship.localPosition().x, startX);
    EXPECT_TRUE(level.shown("ship/boat/sailOff"));

    // Still waiting for the wind until 0.5 s have passed; from then on 0.05 a frame.
    int waited = 15;
    while (ship.localPosition().x == startX && waited < 60) {
        level.harness.frames(1);
        ++waited;
    }
    EXPECT_NEAR(waited, 31, 1);
    EXPECT_TRUE(level.shown("ship/boat/sailOn"));
    EXPECT_FALSE(level.shown("ship/boat/sailOff"));
    float previous = ship.localPosition().x;
    level.harness.frames(1);
    EXPECT_NEAR(ship.localPosition().x - previous, 0.05f, 1e-4f);

    while (!scenario.shipArrived && waited < 400) {
        previous = ship.localPosition().x;
        level.harness.frames(1);
        ++waited;
    }
    ASSERT_TRUE(scenario.shipArrived);
    EXPECT_LT(previous, 3.0f);
    EXPECT_GE(ship.localPosition().x, 3.0f);

    // It stays there; the completion is reported once although the level keeps calling it.
    const float arrivedX = ship.localPosition().x;
    level.harness.seconds(2);
    EXPECT_FLOAT_EQ(ship.localPosition().x, arrivedX);
    EXPECT_EQ(level.completions(), 1);
}

}  // namespace
}  // namespace game::test
