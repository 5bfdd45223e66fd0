// Scenario 77, the lamps: what each switch toggles, lamp 1 going out whenever all three burn while
// it is in the circuit, lamp 1 leaving the circuit for good once it is below y 2.4, and the level
// solved only with lamp 1 in the floor lamp, the floor lamp on and lamps 2 and 3 lit, checked after
// every report and every touch.

#include "game/levels/scenarios/Scenario77.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <array>
#include <vector>

namespace game::test {
namespace {

using Lit = std::array<bool, 3>; // lamps 1, 2 and 3

class Scenario77Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        lamps = level.level<Scenario77>();
        ASSERT_TRUE(lamps);
    }
    void press(int switchIndex) {
        level.play("tap-name switch" + std::to_string(switchIndex) + "\nwait 2\n");
    }
    void tapName(const std::string& name) { level.play("tap-name " + name + "\nwait 2\n"); }
    [[nodiscard]] Lit lit() const {
        Lit on{};
        for (int i = 0; i < 3; ++i) {
            const std::string lamp = "lamp" + std::to_string(i + 1) + "/lamp" + std::to_string(i + 1);
            on[static_cast<size_t>(i)] = level.shown(lamp + "On");
            EXPECT_NE(level.shown(lamp + "On"), level.shown(lamp + "Off"))
                << lamp << " is either lit or dark";
        }
        return on;
    }
    void putLamp1At(float y) {
        engine::Transform& t = level.find("lamp1")->transform();
        t.setPosition({t.position().x, y, 0});
        level.harness.frames(1);
    }
    void lamp1IntoTheFloorLamp() { level.play("drag-name lamp1 lampHolder 40\nwait 5\n"); }

    LevelUnderTest level{"Scenario77"};
    Scenario77* lamps = nullptr;
};

struct SwitchCase {
    const char* name;
    std::vector<int> presses;
    Lit after;
};

class Scenario77Switches : public Scenario77Test, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Scenario77Switches, TheSwitchesToggleTheirLampsAndLampOneCannotBurnWithBoth) {
    const SwitchCase& c = GetParam();
    ASSERT_EQ(lit(), (Lit{false, false, false}));
    for (int s : c.presses)
        press(s);
    EXPECT_EQ(lit(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Scenario77Switches,
    ::testing::Values(SwitchCase{"ZeroLightsOneAndThree", {0}, {true, false, true}},
                      SwitchCase{"OneLightsTwoAndOne", {1}, {true, true, false}},
                      SwitchCase{"TwoLightsTwoAndThree", {2}, {false, true, true}},
                      SwitchCase{"ThreeLightsTwo", {3}, {false, true, false}},
                      SwitchCase{"TwiceIsNothing", {2, 2}, {false, false, false}},
                      // Lamps 2 and 3 lit, lamp 1 dark: lamp 1 comes on and lamp 3 goes out.
                      SwitchCase{"ZeroAfterTwo", {2, 0}, {true, true, false}},
                      // Lamps 1 and 3 lit: lamp 2 comes on, so lamp 1 goes out at once.
                      SwitchCase{"ThreeAfterZeroBlowsLampOne", {0, 3}, {false, true, true}},
                      SwitchCase{"OneAfterZeroLightsTwoAndPutsOneOut", {0, 1}, {false, true, true}}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

TEST_F(Scenario77Test, LampOneLeavesTheCircuitForGoodOnceBelowTwoPointFour) {
    press(0); // lamps 1 and 3 lit
    putLamp1At(Scenario77::kOutOfCircuitBelowY);
    EXPECT_FALSE(lamps->lampL1NotActive) << "at exactly 2.4 it is still in the circuit";
    EXPECT_TRUE(lit()[0]);

    putLamp1At(2.39f);
    EXPECT_TRUE(lamps->lampL1NotActive);
    EXPECT_EQ(lit(), (Lit{false, false, true}));
    putLamp1At(2.9f); // hung back up, it stays out
    press(0);
    press(1);
    EXPECT_EQ(lit(), (Lit{false, true, false})) << "the switches no longer reach lamp 1";
    press(2);
    press(3);
    EXPECT_EQ(lit(), (Lit{false, true, true})) << "all that can burn burns, and lamp 1 stays dark";
}

TEST_F(Scenario77Test, TheFloorLampAndLampsTwoAndThreeDoNotSolveTheLevelWithoutLampOneInIt) {
    press(2);
    tapName("floorSwitchOff");
    EXPECT_TRUE(lamps->lampActive);
    EXPECT_TRUE(level.shown("floorLampLight"));
    EXPECT_TRUE(level.shown("floorSwitchOn"));
    EXPECT_FALSE(level.shown("floorSwitchOff"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);

    lamp1IntoTheFloorLamp(); // report 7 runs the check: solved at once
    EXPECT_TRUE(lamps->lampL1);
    EXPECT_TRUE(lamps->checkMarkAnimationStart);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario77Test, TheFloorLampSwitchSolvesAtOnceWhenTheRestIsReady) {
    lamp1IntoTheFloorLamp();
    ASSERT_TRUE(lamps->lampL1);
    EXPECT_TRUE(lamps->lampL1NotActive) << "on its way down it left the circuit";
    press(2);
    EXPECT_FALSE(lamps->checkMarkAnimationStart) << "the floor lamp is still off";

    tapName("floorSwitchOff");
    tapName("floorSwitchOn"); // off again
    EXPECT_FALSE(lamps->lampActive);
    EXPECT_FALSE(level.shown("floorLampLight"));
    EXPECT_TRUE(lamps->checkMarkAnimationStart) << "the switch touch that lit it solved the level";
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario77Test, LampsTwoAndThreeMustBothBurn) {
    lamp1IntoTheFloorLamp();
    tapName("floorSwitchOff");
    press(3);                // lamp 2 only
    lamps->TargetReached(5); // an index no switch has: nothing toggles
    EXPECT_EQ(lit(), (Lit{false, true, false}));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    press(0); // lamp 1 is out of the circuit: only lamp 3 comes on
    EXPECT_EQ(lit(), (Lit{false, true, true}));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
