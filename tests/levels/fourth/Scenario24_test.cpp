// Scenario 24, the laptop: the lid follows the finger around its hinge and shuts the laptop only once
// it lies within 15 degrees of the keyboard; a lid left half open, or swung the other way, plays on.

#include "game/levels/framework/RotateObjectDelta.h"
#include "game/levels/scenarios/Scenario24.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

constexpr engine::Vec2 kHinge{-6.4f, -1.2f};
constexpr float kGrip = 2.6f; // how far from the hinge the finger holds the lid

engine::Vec2 aroundHinge(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {kHinge.x + kGrip * std::cos(r), kHinge.y + kGrip * std::sin(r)};
}

class Scenario24Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.root) << level.error; }
    // Presses on the lid at `from` degrees and sweeps the finger around the hinge through `path`.
    void sweep(float from, std::initializer_list<float> path) {
        level.harness.down(aroundHinge(from));
        for (float degrees : path)
            level.harness.move(aroundHinge(degrees));
        level.harness.up();
    }
    float lidAngle() const { return level.find("openLaptop/lid")->transform().eulerAngles().z; }
    bool shut() const { return level.shown("closeLaptop") && !level.shown("openLaptop"); }

    LevelUnderTest level{"Scenario24"};
};

TEST_F(Scenario24Test, ALidLeftHalfOpenPlaysOnAndPushedTheRestOfTheWayShutsTheLaptop) {
    sweep(100, {80, 60, 40, 20});
    EXPECT_NEAR(lidAngle(), 20.0f, 0.01f);
    EXPECT_FALSE(shut());
    level.harness.seconds(1);
    EXPECT_FALSE(shut()) << "the lid stays where it was let go";

    sweep(20, {16});
    EXPECT_FALSE(shut());
    sweep(16, {14});
    EXPECT_TRUE(shut());
    EXPECT_TRUE(level.harness.log().contains("==> TargetReached Scenario24"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario24Test, SwingingTheLidBackwardsDoesNotShutIt) {
    sweep(100, {130, 170, 200});
    EXPECT_NEAR(lidAngle(), 200.0f, 0.01f);
    EXPECT_FALSE(shut());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario24Test, AFingerThatWandersOffTheLidKeepsTurningIt) {
    // From the lid's middle out to the side of the desk and down: the wall under the finger keeps the
    // turn going, so the lid follows the finger's direction from the hinge.
    level.harness.down(aroundHinge(100));
    for (engine::Vec2 p : {engine::Vec2{-3.0f, 3.0f}, engine::Vec2{0.0f, 2.0f}, engine::Vec2{2.0f, -0.5f}})
        level.harness.move(p);
    level.harness.up();
    EXPECT_TRUE(shut());
}

} // namespace
} // namespace game::test
