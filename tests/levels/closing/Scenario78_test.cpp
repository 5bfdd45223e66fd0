// Scenario 78, the wheel and the television: the mouse's legs stand still from the first frame until
// the cheese is hung; the wheel turns two turns a second clockwise from the cheese on, cable or not;
// the like sign and the completion come on the first frame with both the cable and the running mouse.

#include "game/ambient/MouseRun.h"
#include "game/levels/scenarios/Scenario78.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

class Scenario78Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        wheel = level.level<Scenario78>();
        ASSERT_TRUE(wheel);
        legs = level.find("wheelMouse")->getComponent<MouseRun>();
        ASSERT_TRUE(legs);
    }
    void bring(const char* what, const char* where) {
        level.harness.drag(level.at(what), level.at(where), 20);
    }
    [[nodiscard]] float wheelAngle() const { return level.find("wheel")->transform().eulerAngles().z; }
    // Degrees the wheel turns clockwise over `frames` frames.
    float clockwiseTurn(int frames) {
        const float before = wheelAngle();
        level.harness.frames(frames);
        return std::fmod(before - wheelAngle() + 360.0f, 360.0f);
    }

    LevelUnderTest level{"Scenario78"};
    Scenario78* wheel = nullptr;
    MouseRun* legs = nullptr;
};

TEST_F(Scenario78Test, TheMouseInTheWheelStandsStillUntilTheCheeseIsHung) {
    EXPECT_FALSE(legs->playAnimation) << "stilled on the first frame";
    bring("mouseOut", "wheelAim");
    ASSERT_TRUE(level.shown("wheelMouse"));
    EXPECT_FALSE(level.shown("mouseOut"));
    level.harness.seconds(1.0f);
    EXPECT_EQ(legs->currentIndex, 0);
    EXPECT_EQ(clockwiseTurn(10), 0.0f);

    bring("cheese", "cheeseHook");
    EXPECT_TRUE(legs->playAnimation);
    const int frame = legs->currentIndex;
    level.harness.seconds(0.3f);
    EXPECT_NE(legs->currentIndex, frame) << "the legs run";
    EXPECT_FALSE(level.shown("tv/like")) << "the cable is still out";
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario78Test, TheWheelTurnsTwoTurnsASecondClockwiseOnceTheCheeseHangsEvenWithoutTheMouse) {
    bring("cheese", "cheeseHook");
    EXPECT_TRUE(wheel->secondStep);
    EXPECT_NEAR(clockwiseTurn(10), 720.0f * 10.0f / 60.0f, 0.5f);
    EXPECT_FALSE(level.shown("wheelMouse"));
}

TEST_F(Scenario78Test, TheCableAloneTurnsNothingOn) {
    bring("plug", "plugAim");
    EXPECT_TRUE(level.shown("wireOn"));
    EXPECT_FALSE(level.shown("plug"));
    EXPECT_EQ(clockwiseTurn(10), 0.0f);
    wheel->TargetReached(3); // an index nothing reports
    level.harness.frames(2);
    EXPECT_FALSE(level.shown("tv/like"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario78Test, TheLikeSignAndTheCompletionComeOnTheFrameBothAreDone) {
    bring("plug", "plugAim");
    wheel->TargetReached(2); // the cheese's report, made between two frames so that its frame is known
    EXPECT_FALSE(level.shown("tv/like"));
    level.harness.frames(1);
    EXPECT_TRUE(level.shown("tv/like"));
    EXPECT_TRUE(level.shown("checkMark"));
    level.harness.seconds(3.0f);
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
