// Scenario 201, the safe: each digit turns the pointer to its own angle in 1 s, touches are ignored
// meanwhile; 3, 7, 2, 0, 5 light the lamps one by one and open the safe 0.5 s after the last turn;
// any other digit at any place puts the lamps out, flashes the hub and turns the pointer back to 0
// while the dial already takes the next digit; a sixth digit after the fifth right one resets the
// lamps and still lets the safe open. The note on the wall, the extra hint, is bought in the game.

#include "game/levels/scenarios/Scenario201.h"
#include "tests/levels/support/LevelsInTheGame.h"

#include <cmath>
#include <string>

namespace game::test {
namespace {

// The difference of two angles, folded into [0, 180].
float angleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

class Scenario201Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        safe = level.level<Scenario201>();
        ASSERT_TRUE(safe);
    }
    // Touches a digit on the dial.
    void dial(int digit) { level.play("tap-name " + std::to_string(digit) + "\n"); }
    // Lets the running turn end; the check has run in the last frame.
    void untilTheTurnEnds() {
        for (int frame = 0; frame < 90 && safe->waitinfRotation; ++frame)
            level.harness.frames(1);
        ASSERT_FALSE(safe->waitinfRotation) << "the turn never ended";
    }
    void dialAndWait(int digit) {
        dial(digit);
        untilTheTurnEnds();
    }
    [[nodiscard]] float pointer() const { return level.find("arrow")->transform().localEulerAngles().z; }
    [[nodiscard]] int lampsLit() const {
        int lit = 0;
        for (int k = 1; k <= 5; ++k)
            lit += level.shown("num" + std::to_string(k) + "Img") ? 1 : 0;
        return lit;
    }

    LevelUnderTest level{"Scenario201"};
    Scenario201* safe = nullptr;
};

struct DigitCase {
    int digit;
    float angle;      // the pointer's local z when the turn ends
    bool firstOfCode; // 3 is the combination's first digit
};

class Scenario201Digits : public Scenario201Test, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(Scenario201Digits, EachDigitTurnsThePointerToItsOwnAngle) {
    const DigitCase c = GetParam();
    dialAndWait(c.digit);
    EXPECT_LT(angleGap(pointer(), c.angle), 0.05f) << pointer();
    EXPECT_EQ(level.shown("num1Img"), c.firstOfCode);
    EXPECT_EQ(safe->comboCount, c.firstOfCode ? 1 : 0);
    level.harness.seconds(1.1f);
    EXPECT_LT(angleGap(pointer(), c.firstOfCode ? c.angle : 0.0f), 0.05f)
        << "a right digit keeps the pointer, a wrong one turns it back to 0";
}

INSTANTIATE_TEST_SUITE_P(Dial, Scenario201Digits,
                         ::testing::Values(DigitCase{0, 0, false}, DigitCase{1, -35, false},
                                           DigitCase{2, -70, false}, DigitCase{3, -105, true},
                                           DigitCase{4, -140, false}, DigitCase{5, -180, false},
                                           DigitCase{6, -216, false}, DigitCase{7, -252, false},
                                           DigitCase{8, -288, false}, DigitCase{9, -324, false}),
                         [](const ::testing::TestParamInfo<DigitCase>& param) {
                             return "Digit" + std::to_string(param.param.digit);
                         });

TEST_F(Scenario201Test, TheCombinationLightsTheLampsOneByOneAndOpensTheSafeHalfASecondLater) {
    int lit = 0;
    for (int digit : {3, 7, 2, 0}) {
        dial(digit);
        level.harness.seconds(0.9f);
        EXPECT_EQ(lampsLit(), lit) << "the lamp waits for the turn's end";
        untilTheTurnEnds();
        EXPECT_EQ(lampsLit(), ++lit);
    }
    dialAndWait(5);
    EXPECT_EQ(lampsLit(), 5);
    level.harness.seconds(0.4f);
    EXPECT_FALSE(level.shown("safeOpen"));
    level.harness.seconds(0.15f);
    EXPECT_TRUE(level.shown("safeOpen"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario201Test, ATouchWhileTheTurnRunsDoesNothing) {
    dial(3);
    level.harness.seconds(0.5f);
    dial(7);
    EXPECT_EQ(safe->comboCount, 1);
    EXPECT_FALSE(safe->num2) << "the ignored digit sets no flag";
    untilTheTurnEnds();
    EXPECT_LT(angleGap(pointer(), -105.0f), 0.05f);
    EXPECT_EQ(lampsLit(), 1);
}

TEST_F(Scenario201Test, AnythingButADigitLeavesTheDialReady) {
    for (const char* name : {"extraTip", "10", "", "a", "safe"}) {
        safe->OnTargetHit(name);
        EXPECT_FALSE(safe->waitinfRotation) << '"' << name << '"';
        EXPECT_EQ(safe->comboCount, 0) << '"' << name << '"';
    }
    dialAndWait(3);
    EXPECT_EQ(lampsLit(), 1);
}

TEST_F(Scenario201Test, AWrongDigitPutsTheLampsOutFlashesTheHubAndTheDialTakesTheNextAtOnce) {
    dialAndWait(3);
    dialAndWait(7);
    dialAndWait(0); // the third digit is 2
    EXPECT_EQ(lampsLit(), 0);
    EXPECT_EQ(safe->comboCount, 0);
    EXPECT_FALSE(safe->num1 || safe->num2 || safe->num3 || safe->num4 || safe->num5) << "flags cleared";
    EXPECT_TRUE(level.shown("hub/red"));

    // The pointer is on its way back from 7 when the next digit is taken; it ends at the new one.
    level.harness.seconds(0.3f);
    dial(3);
    EXPECT_EQ(safe->comboCount, 1);
    untilTheTurnEnds();
    EXPECT_LT(angleGap(pointer(), -105.0f), 0.05f);
    EXPECT_EQ(lampsLit(), 1);
    level.harness.seconds(1.0f);
    EXPECT_LT(angleGap(pointer(), -105.0f), 0.05f) << "the way back to 0 was given up";
    EXPECT_FALSE(level.shown("hub/red") || level.shown("hub/amber")) << "the flash has ended";
    for (int digit : {7, 2, 0, 5})
        dialAndWait(digit);
    level.harness.seconds(0.6f);
    EXPECT_TRUE(level.shown("safeOpen")) << "no penalty: the attempt after a wrong one opens it";
}

TEST_F(Scenario201Test, ASixthDigitResetsTheLampsButTheSafeStillOpens) {
    for (int digit : {3, 7, 2, 0, 5})
        dialAndWait(digit);
    dial(1); // before the safe opens
    EXPECT_EQ(safe->comboCount, 6);
    level.harness.seconds(0.55f);
    EXPECT_TRUE(level.shown("safeOpen"));
    untilTheTurnEnds();
    EXPECT_EQ(lampsLit(), 0);
    EXPECT_EQ(safe->comboCount, 0);
    level.harness.seconds(1.1f);
    EXPECT_LT(angleGap(pointer(), 0.0f), 0.05f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

// The note on the wall, bought from inside the game after 40 passed levels with a number of keys:
// it shows the first two digits and leaves the dial alone.
using Scenario201Note = ExtraHintInTheGame;

TEST_P(Scenario201Note, TheNoteShowsTheFirstTwoDigitsForTenKeysAndLeavesTheDialAlone) {
    constexpr int kOrderIndex = 40;
    const engine::SceneObject* level = expectExtraHint(kOrderIndex, "Scenario201", GetParam());
    ASSERT_NE(level, nullptr);
    const auto* dial = level->getComponent<Scenario201>();
    EXPECT_FALSE(dial->waitinfRotation);
    EXPECT_EQ(dial->comboCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, Scenario201Note,
                         ::testing::Values(ExtraHintCase{9, false, 9, "Nine"},
                                           ExtraHintCase{10, true, 0, "Ten"},
                                           ExtraHintCase{30, true, 20, "Thirty"}),
                         extraHintCaseName);

} // namespace
} // namespace game::test
