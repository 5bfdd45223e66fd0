// Scenario 10, the mice: the button does nothing until the towel has once reached x -3; after that it
// stops the mouse and the wheel and changes Tibble's look, even if the towel was brought back.
// Leaving the level stops the mouse.

#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHit.h"
#include "game/ambient/MouseRun.h"
#include "game/levels/scenarios/Scenario10.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario10Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        mice = level.level<Scenario10>();
        ASSERT_TRUE(mice);
    }
    // Slides the towel along its rail from where it is by dx.
    void dragTowel(float dx) {
        const engine::Vec2 from = level.position("towel").xy();
        level.harness.drag(from, from + engine::Vec2{dx, 0}, 12);
        level.harness.frames(2);
    }
    // The name of the object the pointer hit test finds at a world point.
    std::string hitAt(engine::Vec2 world) {
        const engine::Collider2D* hit =
            engine::colliderAtScreenPoint(level.harness.scene(), level.harness.toScreen(world));
        return hit ? hit->object().name : "";
    }
    bool mouseRuns() {
        const float x = level.position("mouse").x;
        level.harness.frames(6);
        return level.position("mouse").x != x;
    }
    float wheelAngle() const { return level.find("wheel")->transform().eulerAngles().z; }

    LevelUnderTest level{"Scenario10"};
    Scenario10* mice = nullptr;
};

constexpr engine::Vec2 kButtonLeftEdge{-6.35f, -0.3f}; // a part of the button the towel leaves free

TEST_F(Scenario10Test, TheButtonDoesNothingBeforeTheTowelReachesMinusThree) {
    dragTowel(1.6f); // to about x -4.2
    ASSERT_LT(level.position("towel").x, Scenario10::kTowelMovedX);
    ASSERT_EQ(hitAt(kButtonLeftEdge), "wbutton");
    level.harness.tap(kButtonLeftEdge);
    level.waitForReport();

    EXPECT_FALSE(mice->isTowelMoved);
    EXPECT_EQ(level.completions(), 0);
    EXPECT_TRUE(mice->animObjOn);
    EXPECT_TRUE(mouseRuns());
    EXPECT_TRUE(level.shown("catOff"));
    EXPECT_FALSE(level.shown("catOn"));
    EXPECT_TRUE(level.shown("wbutton/cap"));
}

TEST_F(Scenario10Test, TheTowelMovedOnceLetsTheButtonStopTheMiceEvenWhenBroughtBack) {
    dragTowel(3.4f);
    EXPECT_TRUE(mice->isTowelMoved);
    dragTowel(-2.4f); // back towards the panel, left of -3
    ASSERT_LT(level.position("towel").x, Scenario10::kTowelMovedX);
    EXPECT_TRUE(mice->isTowelMoved) << "the move is remembered";

    ASSERT_EQ(hitAt(kButtonLeftEdge), "wbutton");
    level.harness.tap(kButtonLeftEdge);
    EXPECT_FALSE(mice->animObjOn);
    EXPECT_FALSE(level.shown("catOff"));
    EXPECT_TRUE(level.shown("catOn"));
    EXPECT_FALSE(level.shown("wbutton/cap"));
    EXPECT_FALSE(level.level<Scenario10>()->mouseRun->playAnimation);
    const float angle = wheelAngle();
    EXPECT_FALSE(mouseRuns());
    EXPECT_FLOAT_EQ(wheelAngle(), angle);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario10Test, TheWheelTurnsOnceASecond) {
    const float start = wheelAngle();
    level.harness.frames(15); // a quarter of a second at 60 frames a second
    EXPECT_NEAR(std::fmod(wheelAngle() - start + 360.0f, 360.0f), 90.0f, 0.05f);
}

TEST_F(Scenario10Test, LeavingTheLevelStopsTheMouse) {
    ASSERT_TRUE(mouseRuns());
    mice->DestroyScenario();
    EXPECT_FALSE(mouseRuns());
}

} // namespace
} // namespace game::test
