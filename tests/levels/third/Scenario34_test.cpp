// Scenario 34, the pump and the balloons: every pump counts half a second after its touch and the
// rubber at the nozzle grows, the third brings out a full balloon; a balloon whose touch ends before
// it is tied escapes and comes back after three more pumps; pumps made while a balloon waits bring
// no second one; the fourth tied balloon lifts the crate and solves the level half a second later.

#include "game/levels/scenarios/Scenario34.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario34Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        pump = level.level<Scenario34>();
        ASSERT_TRUE(pump);
        balloonStart = level.position("ballonUp");
    }
    void press() { level.harness.tap(level.at("pumpStand/pumpHandle")); }
    // One pump at a player's pace: the touch, then the count half a second later and the handle back.
    void pumpOnce() {
        press();
        level.harness.seconds(0.9f);
    }
    void pumpThrice() {
        for (int i = 0; i < 3; ++i)
            pumpOnce();
    }
    void tie(int balloon) {
        const std::string name = "ballon" + std::to_string(balloon);
        level.harness.drag(level.at(name), level.at("box"), 20);
    }
    // The rubber picture shown at the nozzle (0 to 2), -1 for none or more than one.
    [[nodiscard]] int shownState() const {
        const std::string one = level.theOneShown({"nozzle/state0", "nozzle/state1", "nozzle/state2"});
        return one.empty() ? -1 : one.back() - '0';
    }
    [[nodiscard]] float handleY() const {
        return level.find("pumpStand/pumpHandle")->transform().localPosition().y;
    }

    LevelUnderTest level{"Scenario34"};
    Scenario34* pump = nullptr;
    engine::Vec3 balloonStart;
};

TEST_F(Scenario34Test, EachPumpCountsHalfASecondLaterAndTheThirdBringsABalloon) {
    struct Step {
        int stateAfter;
        bool balloonShown;
    };
    const Step steps[] = {{1, false}, {2, false}, {0, true}};
    EXPECT_EQ(shownState(), 0);
    for (const Step& step : steps) {
        const int before = shownState();
        press();
        level.harness.seconds(0.4f); // the handle is on its way down; the pump is not counted yet
        EXPECT_EQ(shownState(), before);
        EXPECT_LT(handleY(), Scenario34::kPumpUpY);
        level.harness.seconds(0.15f);
        EXPECT_EQ(shownState(), step.stateAfter);
        EXPECT_EQ(level.shown("ballon0"), step.balloonShown);
        level.harness.seconds(0.35f);
        EXPECT_FLOAT_EQ(handleY(), Scenario34::kPumpUpY) << "the handle is back up";
    }
    EXPECT_TRUE(pump->ballonActive);
    EXPECT_FALSE(level.shown("ballon1"));
}

TEST_F(Scenario34Test, HoldingTheThirdPumpLetsTheBalloonEscapeWhenTheFingerLifts) {
    pumpOnce();
    pumpOnce();
    level.harness.hold(level.at("pumpStand/pumpHandle"), 0.7f);
    EXPECT_FALSE(level.shown("ballon0")) << "lifting the finger let it go";
    ASSERT_TRUE(level.shown("ballonUp"));
    EXPECT_NEAR(level.position("ballonUp").x, balloonStart.x, 1e-4f);
    level.harness.seconds(1.05f);
    EXPECT_FLOAT_EQ(level.position("ballonUp").y, Scenario34::kEscapeY);
    EXPECT_EQ(pump->activeBallon, 0);

    pumpThrice();
    EXPECT_TRUE(level.shown("ballon0")) << "the same balloon comes back";
    EXPECT_FALSE(level.shown("ballon1"));
}

TEST_F(Scenario34Test, ABalloonReleasedBeforeTheCrateEscapesAndComesBackToTheNozzle) {
    pumpThrice();
    level.harness.drag(level.at("ballon0"), {0.0f, 2.5f}, 20);
    EXPECT_FALSE(level.shown("ballon0"));
    EXPECT_EQ(level.position("ballon0").x, balloonStart.x);
    EXPECT_EQ(level.position("ballon0").y, balloonStart.y);
    EXPECT_NEAR(level.position("ballonUp").x, 0.0f, 0.2f) << "it escapes from where it was let go";
    EXPECT_FALSE(pump->ballonActive);
    EXPECT_TRUE(level.shown("box/aim0"));
    EXPECT_EQ(pump->activeBallonBox, 0);
}

TEST_F(Scenario34Test, PumpsMadeWhileABalloonWaitsBringNoSecondBalloon) {
    // Six quick presses: all their touches end before the third is counted.
    for (int i = 0; i < 6; ++i) {
        press();
        level.harness.frames(2);
    }
    level.harness.seconds(1.0f);
    EXPECT_TRUE(level.shown("ballon0"));
    EXPECT_TRUE(pump->ballonActive);
    EXPECT_EQ(shownState(), 0);

    tie(0);
    EXPECT_TRUE(level.shown("box/boxBallon0"));
    EXPECT_FALSE(level.shown("box/aim0"));
    EXPECT_FALSE(level.shown("ballon1")) << "the extra pumps brought nothing";
    pumpThrice();
    EXPECT_TRUE(level.shown("ballon1"));
}

TEST_F(Scenario34Test, TheFourthTiedBalloonLiftsTheCrateAndSolvesHalfASecondLater) {
    for (int i = 0; i < 3; ++i) {
        pumpThrice();
        tie(i);
        EXPECT_TRUE(level.shown("box/boxBallon" + std::to_string(i)));
    }
    // The fourth, moved towards the crate a step a frame; the clock starts when it is tied.
    pumpThrice();
    const engine::Vec2 from = level.at("ballon3");
    const engine::Vec2 to = level.at("box");
    level.harness.down(from);
    for (int step = 1; step <= 40 && pump->activeBallonBox < 4; ++step)
        level.harness.move(from + (to - from) * (static_cast<float>(step) / 40.0f));
    ASSERT_EQ(pump->activeBallonBox, 4);
    EXPECT_TRUE(level.shown("box/boxBallon3"));
    const float boxStartY = level.position("box").y;
    level.harness.seconds(0.4f);
    EXPECT_FALSE(level.shown("checkMark"));
    EXPECT_GT(level.position("box").y, boxStartY);
    level.harness.seconds(0.15f);
    EXPECT_TRUE(level.shown("checkMark"));
    level.harness.up();
    level.harness.seconds(1.7f);
    EXPECT_FLOAT_EQ(level.find("box")->transform().localPosition().y, Scenario34::kBoxFlyY);
    EXPECT_EQ(level.completions(), 1);

    // Nothing is left to pump up.
    const float handle = handleY();
    press();
    level.harness.seconds(0.6f);
    EXPECT_FLOAT_EQ(handleY(), handle);
    EXPECT_EQ(pump->pumpCount, 0);
}

} // namespace
} // namespace game::test
