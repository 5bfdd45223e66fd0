// Scenario 47, the seven buttons: pressed in the rainbow's order they stay down and the seventh lifts
// the cup; a press out of order raises every button, the one just pressed included, and the order
// starts over.

#include "game/levels/framework/FishTap.h"
#include "game/levels/scenarios/Scenario47.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

class Scenario47Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        buttons = level.level<Scenario47>();
        ASSERT_TRUE(buttons);
    }
    void press(int index) { level.play("tap-name btn" + std::to_string(index) + "\n"); }
    // Which buttons are down, 1 to 7, by their looks and their latches.
    std::vector<int> down() const {
        std::vector<int> result;
        for (int i = 1; i <= Scenario47::codeSize; ++i) {
            const std::string name = "btn" + std::to_string(i);
            const bool pressed = level.shown(name + "/pressed");
            EXPECT_NE(pressed, level.shown(name + "/raised")) << name;
            EXPECT_EQ(pressed, level.find(name)->getComponent<FishTap>()->tap) << name;
            if (pressed) result.push_back(i);
        }
        return result;
    }
    float cupY() const { return level.find("cupTop")->transform().localPosition().y; }

    LevelUnderTest level{"Scenario47"};
    Scenario47* buttons = nullptr;
};

TEST_F(Scenario47Test, PressesInOrderStayDownAndAWrongOneRaisesThemAll) {
    for (int i : {1, 2, 3})
        press(i);
    EXPECT_EQ(down(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(buttons->indexCount, 3);

    press(5);
    EXPECT_EQ(down(), std::vector<int>{}) << "the wrong button rises with the others";
    EXPECT_EQ(buttons->indexCount, 0);
    EXPECT_TRUE(buttons->enter);
    EXPECT_TRUE(level.harness.log().contains("indexTag = 5"));

    // The order starts over from the first button.
    for (int i = 1; i <= Scenario47::codeSize; ++i)
        press(i);
    EXPECT_EQ(buttons->indexCount, Scenario47::codeSize);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario47Test, AWrongFirstPressOrARepeatedPressStartsOver) {
    struct Case {
        std::vector<int> presses;
        std::vector<int> downAfter;
    };
    const Case cases[] = {
        {{2}, {}},       // the order does not start at 2
        {{1, 1}, {1}},   // a button already down does not report again
        {{1, 2, 7}, {}}, // a skip
        {{1, 2, 3, 4, 5, 6, 6}, {1, 2, 3, 4, 5, 6}},
        {{1, 2, 3, 4, 5, 7}, {}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= Scenario47::codeSize; ++i)
            level.find("btn" + std::to_string(i))->getComponent<FishTap>()->PlayResetAnimation();
        buttons->indexCount = 0;
        for (int i : c.presses)
            press(i);
        EXPECT_EQ(down(), c.downAfter) << "after " << c.presses.size() << " presses";
        EXPECT_EQ(buttons->indexCount, static_cast<int>(c.downAfter.size()));
    }
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_FLOAT_EQ(cupY(), -1.4f);
}

TEST_F(Scenario47Test, TheSeventhPressLiftsTheCupOnceAndLaterReportsAreIgnored) {
    for (int i = 1; i <= Scenario47::codeSize; ++i)
        press(i);
    EXPECT_TRUE(buttons->finalAnimationStart);
    EXPECT_FALSE(buttons->enter);
    level.harness.seconds(Scenario47::kCupLiftSeconds + 0.1f);
    EXPECT_FLOAT_EQ(cupY(), Scenario47::kCupLiftedLocalY);
    EXPECT_EQ(down().size(), 7u);

    buttons->TargetReached(3); // stands for a report after the solution: nothing rises
    EXPECT_EQ(down().size(), 7u);
    EXPECT_EQ(buttons->indexCount, Scenario47::codeSize);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
