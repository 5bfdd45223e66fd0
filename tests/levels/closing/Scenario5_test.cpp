// Scenario 5, the mouse and the five holes: the mouse ducks at a touch on any object and comes up,
// when the touch ends, above the last open hole in list order other than the one it left; a lid
// closes only the hole of its own name, and the fourth closed hole catches the mouse once.

#include "game/levels/scenarios/Scenario5.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

constexpr engine::Vec2 kSky{-3.0f, 4.0f}; // a touch on no object

class Scenario5Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        lawn = level.level<Scenario5>();
        ASSERT_TRUE(lawn);
    }
    [[nodiscard]] std::string pit(int position) const { return "pit" + std::to_string(position); }
    // The hole the mouse sits above, or -1.
    [[nodiscard]] int mouseAbove() const {
        const engine::Vec3 m = level.position("mouse");
        for (int i = 0; i < Scenario5::kHoleCount; ++i) {
            const engine::Vec3 p = level.position(pit(i));
            if (std::abs(m.x - p.x) < 1e-4f && std::abs(m.y - (p.y + Scenario5::kMouseAboveHole)) < 1e-4f)
                return i;
        }
        return -1;
    }
    void touchMouse() { level.harness.tap(level.at("mouse")); }
    // Drags the lid of that name to a hole and leaves it there.
    void putLid(const char* lid, int position) {
        level.harness.drag(level.at(lid), level.at(pit(position)), 20);
    }

    LevelUnderTest level{"Scenario5"};
    Scenario5* lawn = nullptr;
};

TEST_F(Scenario5Test, TheMouseComesUpAtTheLastOpenHoleOtherThanTheOneItLeft) {
    ASSERT_EQ(lawn->holeIndex, 5);
    const int expected[] = {4, 3, 4, 3}; // the first from "none yet", then to and fro
    for (const int hole : expected) {
        level.harness.down(level.at("mouse"));
        EXPECT_FALSE(level.shown("mouse")) << "it ducks while the finger is down";
        level.harness.up();
        EXPECT_TRUE(level.shown("mouse"));
        EXPECT_EQ(mouseAbove(), hole);
        EXPECT_EQ(lawn->holeIndex, hole);
    }
}

TEST_F(Scenario5Test, ATouchOnNoObjectLeavesTheMouseWhereItIs) {
    const int before = mouseAbove();
    ASSERT_EQ(before, 2);
    level.harness.tap(kSky);
    EXPECT_TRUE(level.shown("mouse"));
    EXPECT_EQ(mouseAbove(), before);
    EXPECT_EQ(lawn->holeIndex, 5);
}

TEST_F(Scenario5Test, ALidClosesOnlyTheHoleOfItsOwnName) {
    putLid("hole1", 2); // the red lid on the blue hole
    EXPECT_TRUE(level.shown(pit(2)));
    EXPECT_EQ(lawn->activeHole, "hole1");
    putLid("hole3", 2);
    EXPECT_FALSE(level.shown(pit(2)));
    EXPECT_EQ(lawn->succesCount, 1);
    EXPECT_NE(mouseAbove(), 2) << "the mouse came up elsewhere when the drag ended";
}

TEST_F(Scenario5Test, AClosedHoleCannotCountAgainThroughItsOwnDetector) {
    putLid("hole1", 0);
    ASSERT_EQ(lawn->succesCount, 1);
    level.harness.drag(level.at("hole1"), {-4.6f, -4.0f}, 10);
    putLid("hole1", 0);
    EXPECT_EQ(lawn->succesCount, 1) << "the detector went with the hidden hole";
}

TEST_F(Scenario5Test, EveryMatchingReportCountsAndOthersAreDropped) {
    lawn->SetActiveHole("hole2"); // stands for a detector that could fire again for its hole
    lawn->TargetReachedTwo(1, 1);
    lawn->TargetReachedTwo(1, 3);
    EXPECT_EQ(lawn->succesCount, 2);
    lawn->TargetReachedTwo(0, 1); // another hole's position
    lawn->TargetReachedTwo(7, 1); // no hole at all
    EXPECT_EQ(lawn->succesCount, 2);
    EXPECT_TRUE(level.shown(pit(0)));
}

TEST_F(Scenario5Test, AHoleClosedUnderTheMouseKeepsItThereUntilATouchOnAnObjectEnds) {
    ASSERT_EQ(mouseAbove(), 2);
    lawn->SetActiveHole("hole3");
    lawn->TargetReachedTwo(2, 1); // stands for a detector firing with no finger on the lawn
    ASSERT_FALSE(level.shown(pit(2)));
    level.harness.tap(kSky);
    EXPECT_EQ(mouseAbove(), 2);
    touchMouse();
    EXPECT_EQ(mouseAbove(), 4);
}

TEST_F(Scenario5Test, TheFourthClosedHoleCatchesTheMouseOnce) {
    putLid("hole5", 4);
    putLid("hole2", 1);
    putLid("hole4", 3);
    EXPECT_FALSE(level.shown("checkMark"));
    putLid("hole1", 0);
    EXPECT_EQ(lawn->succesCount, 4);
    EXPECT_TRUE(level.shown("checkMark"));
    EXPECT_EQ(mouseAbove(), 2) << "the only hole left";
    putLid("hole3", 2);
    EXPECT_EQ(lawn->succesCount, 5);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
