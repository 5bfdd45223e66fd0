// Scenario 30, the cake: each shake of the jar turns it 45 degrees; the fourth (shakes of several
// drags add up) turns it over and lets the cherry out. A cherry report before that is ignored; the
// three fruits go on the cake in any order, and the last of them solves the level.

#include "game/levels/scenarios/Scenario30.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario30Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        cake = level.level<Scenario30>();
        ASSERT_TRUE(cake);
    }
    // One drag of the jar with `count` swings, each right to x -3 and left to x -7 (reversals more
    // than a unit apart), then the finger is lifted and the turn is given time to end. The jar is
    // held by its upper half: a cherry that is out lies in front of its lower half.
    void shakeJar(int count) {
        const engine::Vec2 grip = level.position("jar").xy() + engine::Vec2{0, 0.6f};
        const float y = grip.y;
        level.harness.down(grip);
        for (float x : {-4.6f, -3.6f})
            level.harness.move({x, y});
        for (int i = 0; i < count; ++i)
            for (float x : {-3.0f, -4.0f, -5.0f, -6.0f, -7.0f, -6.0f, -5.0f, -4.0f})
                level.harness.move({x, y});
        level.harness.up();
        level.harness.seconds(1.1f);
    }
    float jarAngle() const { return level.find("jar")->transform().localEulerAngles().z; }
    void place(const char* fruit, const char* target) {
        level.harness.drag(level.position(fruit).xy(), level.position(target).xy(), 24);
        level.harness.frames(2);
    }

    LevelUnderTest level{"Scenario30"};
    Scenario30* cake = nullptr;
};

TEST_F(Scenario30Test, ShakesTurnTheJarAndTheFourthLetsTheCherryOutEvenOverSeveralDrags) {
    struct Step {
        int shakes;
        float angle;
        bool cherry;
    };
    const Step steps[] = {{1, 45, false}, {2, 135, false}, {1, 180, true}};
    int total = 0;
    for (const Step& step : steps) {
        shakeJar(step.shakes);
        total += step.shakes;
        EXPECT_EQ(cake->shakeCount, total);
        EXPECT_NEAR(jarAngle(), step.angle, 0.01f) << "after " << total << " shakes";
        EXPECT_EQ(level.shown("cherry"), step.cherry) << "after " << total << " shakes";
    }
    EXPECT_FALSE(cake->activateRotation);
    // The cherry came out where the jar is, and fell onto the table.
    EXPECT_NEAR(level.position("cherry").x, level.position("jar").x, 1e-4f);

    shakeJar(1); // later shakes only count
    EXPECT_EQ(cake->shakeCount, 5);
    EXPECT_NEAR(jarAngle(), 180.0f, 0.01f);
}

TEST_F(Scenario30Test, ACherryReportBeforeTheFourthShakeIsIgnored) {
    shakeJar(3);
    cake->TargetReached(0); // as the cherry's detector would
    EXPECT_FALSE(cake->goal3);
    EXPECT_EQ(level.find("cherry")->parent(), level.root);

    shakeJar(1);
    place("cherry", "cake/cherryPlace");
    EXPECT_TRUE(cake->goal3);
    EXPECT_EQ(level.find("cake/cherry"), cake->cherry.get());
}

TEST_F(Scenario30Test, TheFruitsGoOnInAnyOrderAndTheLastSolvesTheLevel) {
    // The strawberry lifted over the cake and put on the cherry's place: nothing.
    const engine::Vec2 cherryPlace = level.position("cake/cherryPlace").xy();
    level.harness.down(level.position("strawberry").xy());
    for (engine::Vec2 p : {engine::Vec2{-2.5f, 2.6f}, engine::Vec2{cherryPlace.x, 2.6f}, cherryPlace})
        level.harness.move(p);
    level.harness.up();
    EXPECT_FALSE(cake->goal1);
    EXPECT_FALSE(cake->goal3);
    level.harness.seconds(0.6f); // let go above the table, it drops back onto it
    place("strawberry", "cake/objTarget1");
    place("blackberry", "cake/objTarget2");
    EXPECT_TRUE(cake->goal1);
    EXPECT_TRUE(cake->goal2);
    EXPECT_EQ(level.find("cake/objTarget1/strawberry"), cake->strow.get());
    EXPECT_EQ(level.find("cake/objTarget2/blackberry"), cake->blackberry.get());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);

    shakeJar(4);
    place("cherry", "cake/cherryPlace");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
    // Placed fruit stay where they were put.
    const engine::Vec3 strawberry = level.position("cake/objTarget1/strawberry");
    level.harness.drag(strawberry.xy(), {-6, 2}, 10);
    EXPECT_FLOAT_EQ(level.position("cake/objTarget1/strawberry").x, strawberry.x);
}

} // namespace
} // namespace game::test
