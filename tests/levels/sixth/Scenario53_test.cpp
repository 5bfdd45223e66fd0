// Scenario 53, the frozen key: the ice melts one stage a second only while the lamp is both on and
// aimed at the jar (the head's rotation z strictly between 0.6 and 0.7); the time counted toward the
// next stage is kept while the lamp is off or turned away. At the third step the jar falls, 0.5 s
// later and in 0.5 s, and gives way to the key, which opens the chest.

#include "engine/physics/Collider2D.h"
#include "game/levels/scenarios/Scenario53.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>
#include <string>

namespace game::test {
namespace {

class Scenario53Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        chest = level.level<Scenario53>();
        ASSERT_TRUE(chest);
    }
    [[nodiscard]] engine::Vec2 touchArea(const std::string& path) const {
        return level.find(path)->getComponent<engine::Collider2D>()->bounds().center();
    }
    void switchOn() { level.harness.tap(touchArea("lamp/lampSwitchOff")); }
    void switchOff() { level.harness.tap(touchArea("lamp/lampSwitchOn")); }
    // Drags the lamp's shade toward a point; the head turns by the angle the finger sweeps.
    void turnHeadToward(engine::Vec2 point) { level.harness.drag(touchArea("lamp/lampHead"), point, 30); }
    void aimAtJar() { turnHeadToward(level.at("jar")); }
    // The index of the one ice stage shown, -1 for none, -2 for several.
    [[nodiscard]] int iceStage() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (level.shown("jar/ice" + std::to_string(i))) shown = shown == -1 ? i : -2;
        return shown;
    }

    LevelUnderTest level{"Scenario53"};
    Scenario53* chest = nullptr;
};

TEST_F(Scenario53Test, TheSwitchTurnsTheLampOnAndOff) {
    switchOn();
    EXPECT_TRUE(chest->lampActive);
    EXPECT_TRUE(level.shown("lamp/lampHead/light"));
    EXPECT_TRUE(level.shown("lamp/lampSwitchOn"));
    EXPECT_FALSE(level.shown("lamp/lampSwitchOff"));
    switchOff();
    EXPECT_FALSE(chest->lampActive);
    EXPECT_FALSE(level.shown("lamp/lampHead/light"));
    EXPECT_FALSE(level.shown("lamp/lampSwitchOn"));
    EXPECT_TRUE(level.shown("lamp/lampSwitchOff"));
}

TEST_F(Scenario53Test, TheAimedLampMeltsOneStageASecondAndTheThirdDropsTheJar) {
    switchOn();
    aimAtJar();
    ASSERT_TRUE(chest->lampAimed()) << "dragging the shade to the jar aims the lamp";
    const float jarX = level.position("jar").x;
    level.harness.seconds(0.5f);
    EXPECT_EQ(iceStage(), 0);
    for (int stage = 1; stage <= 3; ++stage) {
        level.harness.seconds(1.0f);
        EXPECT_EQ(iceStage(), stage) << "after " << stage << " s";
    }
    EXPECT_TRUE(chest->playJarDropAnim);
    EXPECT_TRUE(level.shown("jar"));
    EXPECT_FALSE(level.shown("chestKey"));
    level.harness.seconds(1.0f); // 0.5 s wait and 0.5 s fall, then the key
    EXPECT_FALSE(level.shown("jar"));
    EXPECT_FLOAT_EQ(level.position("jar").y, Scenario53::kJarFloorY);
    EXPECT_FLOAT_EQ(level.position("jar").x, jarX);
    EXPECT_TRUE(level.shown("chestKey"));
    EXPECT_EQ(chest->iceCount, 3);
    level.harness.seconds(2);
    EXPECT_EQ(chest->iceCount, 3) << "no melting after the drop";

    level.harness.drag(level.at("chestKey"), level.at("boxClose"), 30);
    EXPECT_FALSE(level.shown("boxClose"));
    EXPECT_TRUE(level.shown("boxOpen"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario53Test, SwitchingOffAfterTwoStepsKeepsTheMeltAndTheTimeCounted) {
    switchOn();
    aimAtJar();
    level.harness.seconds(2.5f);
    ASSERT_EQ(iceStage(), 2);
    switchOff();
    const float counted = chest->nextTime1;
    EXPECT_GT(counted, 0.4f);
    level.harness.seconds(3);
    EXPECT_EQ(iceStage(), 2);
    EXPECT_FLOAT_EQ(chest->nextTime1, counted);
    switchOn();
    level.harness.seconds(1.0f - counted - 0.1f);
    EXPECT_EQ(iceStage(), 2);
    level.harness.seconds(0.2f);
    EXPECT_EQ(iceStage(), 3) << "the second already counted was kept";
}

TEST_F(Scenario53Test, ALampThatIsOffOrTurnedAwayMeltsNothing) {
    aimAtJar();
    level.harness.seconds(2);
    EXPECT_EQ(iceStage(), 0) << "aimed but off";
    turnHeadToward(level.at("desk/book"));
    switchOn();
    ASSERT_FALSE(chest->lampAimed());
    level.harness.seconds(2);
    EXPECT_EQ(iceStage(), 0) << "on but lighting the desk";
    EXPECT_FLOAT_EQ(chest->nextTime1, 0);
}

TEST_F(Scenario53Test, TheAimWindowIsOpenAtBothEnds) {
    struct Aim {
        float z;
        float sign; // -1: the same turn written as the opposite quaternion
        bool melts;
    };
    const Aim aims[] = {{0.6f, 1, false},  {0.7f, 1, false},   {0.61f, 1, true}, {0.69f, 1, true},
                        {0.65f, -1, true}, {-0.65f, 1, false}, {0.3f, 1, false}};
    for (const Aim& aim : aims) {
        SCOPED_TRACE(testing::Message() << "z " << aim.z << " sign " << aim.sign);
        LevelUnderTest fresh("Scenario53");
        ASSERT_TRUE(fresh.root) << fresh.error;
        fresh.harness.tap(
            fresh.find("lamp/lampSwitchOff")->getComponent<engine::Collider2D>()->bounds().center());
        // The exact edges cannot be reached by a finger: the rotation is set as a turn would leave it.
        engine::Transform& head = fresh.find("lamp/lampHead")->transform();
        head.setLocalRotation({0, 0, aim.sign * aim.z, aim.sign * std::sqrt(1 - aim.z * aim.z)});
        ASSERT_EQ(std::abs(head.rotation().z), std::abs(aim.z)) << "the edge stays exact";
        fresh.harness.seconds(1.1f);
        EXPECT_EQ(fresh.level<Scenario53>()->iceCount, aim.melts ? 1 : 0);
    }
}

TEST_F(Scenario53Test, WithThreeIceStagesTheThirdStepChangesNoStageButDropsTheJar) {
    chest->iceLayers.pop_back(); // a jar authored with stages 0 to 2 only
    switchOn();
    aimAtJar();
    level.harness.seconds(3.1f);
    EXPECT_EQ(iceStage(), 2);
    EXPECT_TRUE(chest->playJarDropAnim);
    level.harness.seconds(1.05f);
    EXPECT_TRUE(level.shown("chestKey"));
}

TEST_F(Scenario53Test, TheKeyLetGoAwayFromTheChestFallsBackAndOpensNothing) {
    switchOn();
    aimAtJar();
    level.harness.seconds(4.2f);
    ASSERT_TRUE(level.shown("chestKey"));
    level.harness.drag(level.at("chestKey"), {-4.0f, 1.0f}, 20);
    level.harness.seconds(1);
    EXPECT_LE(level.position("chestKey").y, -3.1f) << "it fell back to the floor";
    EXPECT_TRUE(level.shown("boxClose"));
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
