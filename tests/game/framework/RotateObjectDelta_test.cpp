/*
 * Turns a dial by moving a finger around the origin and compares the resulting angle with the
 * angle swept. The helpers build finger points on a circle, a stroke plays them, and the angle is
 * read back from the dial's rotation. One group of tests switches checkPosition off to look at
 * turning alone; the others leave it on and check the report made inside an angle window. Settings
 * are changed before the first frame that a test runs.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/levels/framework/RotateObjectDelta.h"

#include <cmath>

namespace game::test {
namespace {

using engine::Vec2;

// The point at `radius` from the origin in the direction `degrees`.
Vec2 around(float degrees, float radius = 1.5f) {
    const float a = degrees * engine::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Finger points sweeping from one direction to another in steps of `step` degrees.
std::vector<Vec2> sweep(float from, float to, float step = 5) {
    std::vector<Vec2> points;
    // The absolute value gives a clockwise sweep a positive count too: from 30 to -10 in steps of
    // 5 makes 8 points. Rounding keeps a quotient just under a whole number from losing a point.
    const int steps = static_cast<int>(std::lround(std::fabs(to - from) / step));
    // The start direction is left out because the stroke already puts the finger down there.
    // Working from the fraction i / steps keeps rounding errors from adding up along the sweep.
    for (int i = 1; i <= steps; ++i) points.push_back(around(from + (to - from) * static_cast<float>(i) / steps));
    return points;
}

class RotateObjectDeltaTest : public FrameworkTest {
protected:
    void SetUp() override { level = load("dial.json"); }
    RotateObjectDelta& dial() { return component<RotateObjectDelta>("dial"); }
    // The angle reads back in the range from 0 to 360, so a dial turned 10 degrees clockwise from
    // 0 gives 350.
    float angle() { return object("dial").transform().eulerAngles().z; }
    void turnTo(float degrees) { object("dial").transform().setLocalEulerAngles({0, 0, degrees}); }
    RecordingLevel* level = nullptr;
};

TEST_F(RotateObjectDeltaTest, AngleBetweenPointsIsMeasuredCounterClockwiseFromPlusX) {
    struct Case {
        Vec2 to;
        float degrees;
    };
    // Directions below the x axis must come out as 270 or 315, not as negative angles. The last
    // case has both points in one place, where no direction exists, and expects 0.
    const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(RotateObjectDelta::angleBetweenPoints({0, 0}, c.to), c.degrees, 1e-3f) << c.to.x << ", " << c.to.y;
    EXPECT_NEAR(RotateObjectDelta::angleBetweenPoints({2, 2}, {2, 3}), 90, 1e-3f);
}

TEST_F(RotateObjectDeltaTest, TheDialTurnsByTheAngleTheFingerSweepsAroundIt) {
    dial().checkPosition = false;
    h.frames(1);
    stroke(around(0), sweep(0, 60));
    EXPECT_NEAR(angle(), 60, 0.05f) << "counter-clockwise with the finger";
    // The touch begins at 30 while the dial stands at 60, and the dial does not jump to the
    // finger. It turns by the sweep of -40 degrees and ends at 20.
    stroke(around(30), sweep(30, -10));
    EXPECT_NEAR(angle(), 20, 0.05f) << "and back clockwise";
}

TEST_F(RotateObjectDeltaTest, SweepingFrom350To10TurnsTwentyDegreesNotThreeHundredForty) {
    dial().checkPosition = false;
    h.frames(1);
    // Between 355 and 0 the raw difference is -355 degrees, which has to count as +5. Four steps
    // of 5 then give 20.
    stroke(around(350), {around(355), around(0), around(5), around(10)});
    EXPECT_NEAR(angle(), 20, 0.05f);
}

TEST_F(RotateObjectDeltaTest, TheWindowReportsOnlyStrictlyBetweenItsBounds) {
    enum class Bound { None, Lower, Upper };  // a bound moved onto the dial's angle exactly
    struct Case {
        float degrees;
        Bound exact;
        bool reports;
    };
    const Case cases[] = {{80, Bound::Lower, false}, {100, Bound::Upper, false}, {79, Bound::None, false},
                          {101, Bound::None, false}, {90, Bound::None, true},    {80.5f, Bound::None, true},
                          {99.5f, Bound::None, true}};
    for (const Case& c : cases) {
        level->reached.clear();
        // A case that reports leaves the dial stopped, so the flag is cleared or the next case
        // could not report.
        dial().stopAllAction = false;
        turnTo(c.degrees);
        // Angles read back through the rotation are not exactly the authored ones: a bound at the
        // angle itself is what "exactly on the bound" means.
        dial().triggerPositionP = c.exact == Bound::Lower ? angle() : 80;
        // For the 100 degree case the window runs from 80 up to the angle just read back, so a
        // report would mean that the upper bound itself counts as inside.
        dial().triggerPositionN = c.exact == Bound::Upper ? angle() : 100;
        h.frames(2);
        EXPECT_EQ(!level->reached.empty(), c.reports) << c.degrees << " degrees";
        EXPECT_EQ(dial().stopAllAction, c.reports) << c.degrees << " degrees";
    }
}

TEST_F(RotateObjectDeltaTest, TurningIntoTheWindowReportsOnceAndFreezesTheDial) {
    turnTo(40);
    h.frames(1);
    // The finger stays down after the report, so that the moves below can show the freeze within
    // the same touch as well as in a new one.
    stroke(around(0), sweep(0, 90), /*lift=*/false);
    EXPECT_EQ(level->reached, (std::vector<int>{7}));
    // The exact angle depends on which 5 degree sample first falls inside the window, so the test
    // keeps the value it finds and checks only its limits.
    const float reportedAt = angle();
    EXPECT_GT(reportedAt, 80);
    EXPECT_LT(reportedAt, 100);
    EXPECT_FALSE(dial().isDragOn);
    for (Vec2 p : sweep(90, 180)) h.move(p);
    h.up();
    stroke(around(0), sweep(0, 90));
    EXPECT_EQ(angle(), reportedAt) << "it no longer turns";
    EXPECT_EQ(level->reached.size(), 1u);
}

TEST_F(RotateObjectDeltaTest, AFingerThatSlidesOffEveryColliderEndsTheTurn) {
    dial().checkPosition = false;
    h.frames(1);
    h.down(around(180));
    h.move(around(170));
    const float before = angle();
    EXPECT_NEAR(before, 350, 0.05f);
    h.move({-7, 3});  // off the dial, onto nothing
    EXPECT_FALSE(dial().isDragOn);
    // These points lie on the dial again, yet the turn ended when the finger left it.
    for (Vec2 p : sweep(150, 90)) h.move(p);
    h.up();
    EXPECT_EQ(angle(), before) << "back on the dial without a new touch: no turning";
}

TEST_F(RotateObjectDeltaTest, AFingerOnAnotherColliderKeepsTurningTheDial) {
    dial().checkPosition = false;
    h.frames(1);
    // The point (4, 3) lies at about 36.9 degrees, 5 units from the centre. The turn adds up as 10
    // + 26.9 + 53.1 = 90, so the distance of the finger does not matter.
    stroke(around(0), {around(10), {4, 3}, around(90)});
    EXPECT_TRUE(std::fabs(angle() - 90) < 0.05f) << angle();
}

TEST_F(RotateObjectDeltaTest, ATouchThatBeginsBesideTheDialTurnsNothing) {
    dial().checkPosition = false;
    h.frames(1);
    stroke({-7, 0}, sweep(0, 90));
    EXPECT_EQ(angle(), 0);
}

}  // namespace
}  // namespace game::test
