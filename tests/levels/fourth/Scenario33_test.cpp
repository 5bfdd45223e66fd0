// Scenario 33, the television: the cable plugs in only once the bookshelf's x has reached -10; the
// clock turns an eighth of a turn for each of its first three shakes and drops its battery, on its
// head, at the fourth, counted over several drags; the remote works only with both the cable and the
// battery in, whichever came first.

#include "game/levels/scenarios/Scenario33.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cstdio>
#include <string>

namespace game::test {
namespace {

// Picks the clock up where it stands and swings it `shakes` times between its x and 3 to the left of
// it, in steps of 0.3 (each swing one reversal each way), then lets go 1.2 left of where it stood.
std::string shakeScript(engine::Vec2 clock, int shakes) {
    std::string script;
    char line[64];
    float x = clock.x;
    auto moveTo = [&](float to) {
        const float step = to > x ? 0.3f : -0.3f;
        while ((step > 0 && x < to - 1e-3f) || (step < 0 && x > to + 1e-3f)) {
            x += step;
            std::snprintf(line, sizeof line, "move %.2f %.2f\n", x, clock.y);
            script += line;
        }
    };
    std::snprintf(line, sizeof line, "down %.2f %.2f\n", x, clock.y);
    script += line;
    for (int i = 0; i < shakes; ++i) {
        moveTo(clock.x - 3.0f);
        moveTo(clock.x);
    }
    moveTo(clock.x - 3.0f);
    moveTo(clock.x - 1.2f);
    return script + "up\n";
}

class Scenario33Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        tv = level.level<Scenario33>();
        ASSERT_TRUE(tv);
    }
    void plugIn() { level.play("drag-by bookshelf 4 0 20\nwait 3\ntap-name plugCable\n"); }
    void shake(int shakes) { level.play(shakeScript(level.at("clock"), shakes)); }
    void pickUpTheBattery() {
        shake(4);
        level.harness.seconds(Scenario33::kTurnSeconds + 0.6f);
        level.play("drag-name battery pult 20\nwait 3\n");
    }
    float clockAngle() const { return level.find("clock")->transform().localEulerAngles().z; }
    bool remoteTurnsTheTvOn() {
        level.play("tap-name pult\n");
        return level.shown("tv/tvOn");
    }

    LevelUnderTest level{"Scenario33"};
    Scenario33* tv = nullptr;
};

TEST_F(Scenario33Test, TheCableWaitsForTheShelfToReachMinusTen) {
    engine::SceneObject* shelf = level.find("bookshelf");
    const float y = shelf->transform().position().y;
    for (float x : {-11.0f, -10.5f, -10.01f}) {
        shelf->transform().setPosition({x, y, 1}); // stands for a slide that stops there
        level.harness.frames(1);
        level.play("tap-name plugCable\n");
        EXPECT_FALSE(tv->cableTvOn) << "shelf at " << x;
        EXPECT_TRUE(level.shown("plugCable"));
    }
    shelf->transform().setPosition({-10.0f, y, 1});
    level.harness.frames(1);
    shelf->transform().setPosition({-11.0f, y, 1}); // slid back: the shelf counts as moved for good
    level.harness.frames(1);
    level.play("tap-name plugCable\n");
    EXPECT_TRUE(tv->cableTvOn);
    EXPECT_FALSE(level.shown("plugCable"));
    EXPECT_TRUE(level.shown("cablePlugged"));
}

TEST_F(Scenario33Test, SlidingTheShelfRevealsTheSocketWithinItsBounds) {
    level.play("drag-by bookshelf -2 0 10\n");
    EXPECT_FLOAT_EQ(level.position("bookshelf").x, -11.0f) << "it slides only to the right";
    level.play("drag-by bookshelf 8 0 20\n");
    EXPECT_FLOAT_EQ(level.position("bookshelf").x, -7.8f);
    EXPECT_TRUE(tv->isShelfMoved);
}

TEST_F(Scenario33Test, TheClockTurnsAnEighthPerShakeAndDropsTheBatteryAtTheFourthOverSeveralDrags) {
    shake(3);
    level.harness.seconds(Scenario33::kTurnSeconds + 0.1f);
    EXPECT_EQ(tv->shakeCount, 3);
    EXPECT_NEAR(clockAngle(), 135.0f, 0.01f);
    EXPECT_FALSE(level.shown("battery"));

    level.harness.seconds(0.6f); // let go away from its place, the clock falls to the floor
    shake(2);                    // the fourth and a fifth
    EXPECT_EQ(tv->shakeCount, 5);
    EXPECT_FALSE(tv->activateRotation);
    EXPECT_FALSE(level.shown("battery")) << "the battery waits for the clock to turn over";
    level.harness.seconds(Scenario33::kTurnSeconds + 0.1f);
    EXPECT_NEAR(clockAngle(), 180.0f, 0.01f) << "the fifth shake does not turn it further";
    EXPECT_TRUE(level.shown("battery"));
    level.harness.seconds(0.6f);
    EXPECT_LE(level.position("battery").y, -3.8f) << "the battery falls to the floor";
}

TEST_F(Scenario33Test, TheRemoteWorksOnlyWithTheBatteryInAndTheCablePluggedInEitherOrder) {
    EXPECT_FALSE(remoteTurnsTheTvOn());
    pickUpTheBattery();
    EXPECT_TRUE(tv->pultOn);
    EXPECT_FALSE(level.shown("battery"));
    EXPECT_FALSE(remoteTurnsTheTvOn()) << "no power yet";
    plugIn();
    EXPECT_TRUE(remoteTurnsTheTvOn());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario33Test, TheCableAloneDoesNotTurnTheTvOn) {
    plugIn();
    ASSERT_TRUE(tv->cableTvOn);
    EXPECT_FALSE(remoteTurnsTheTvOn());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
