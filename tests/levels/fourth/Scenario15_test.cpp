// Scenario 15, the hiding cats: the kitten can be chosen only once all four hiding places have been
// found; each find clears one dot of the counter, and the touch that uncovers the kitten last does not
// also count as choosing it.

#include "game/levels/scenarios/Scenario15.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>

namespace game::test {
namespace {

class Scenario15Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        cats = level.level<Scenario15>();
        ASSERT_TRUE(cats);
    }
    void find(const std::string& place) { level.play("tap-name " + place + "\n"); }
    int dotsLeft() const {
        int left = 0;
        for (const char* place : {"curtain", "blanket", "cardboardBox", "laundryBasket"})
            if (level.shown(std::string(place) + "/unfound")) ++left;
        return left;
    }
    void touchKitten() { level.harness.tap(level.at("kittenPicture")); }

    LevelUnderTest level{"Scenario15"};
    Scenario15* cats = nullptr;
};

TEST_F(Scenario15Test, TheKittenFoundEarlyCannotBeChosenUntilTheOtherCatsAreFound) {
    find("laundryBasket");
    find("curtain");
    find("blanket");
    EXPECT_EQ(cats->aimCount, 3);
    EXPECT_EQ(dotsLeft(), 1);
    EXPECT_FALSE(level.shown("kitten"));
    touchKitten();
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);

    find("cardboardBox");
    EXPECT_EQ(dotsLeft(), 0);
    EXPECT_TRUE(level.shown("kitten"));
    EXPECT_EQ(level.completions(), 0);
    touchKitten();
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario15Test, UncoveringTheKittenLastDoesNotChooseItInTheSameTouch) {
    for (const char* place : {"curtain", "blanket", "cardboardBox", "laundryBasket"})
        find(place);
    EXPECT_TRUE(level.shown("kitten"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    touchKitten();
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario15Test, OtherCatsAndAFoundPlaceTouchedAgainChooseNothing) {
    for (const char* place : {"curtain", "blanket", "cardboardBox", "laundryBasket"})
        find(place);
    for (const char* other : {"window/blackCat", "sofa/oldCat", "grownCat", "cat"})
        level.harness.tap(level.at(other));
    level.harness.tap(level.at("curtain")); // where the curtain hung
    EXPECT_EQ(cats->aimCount, Scenario15::hiddenStuff);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario15Test, TheFourthReportShowsTheKittensTouchAreaAndLaterOnesKeepItShown) {
    for (int report = 1; report <= 6; ++report) {
        cats->TargetReached(report % 2); // stands for the hiding places, whatever their index
        EXPECT_EQ(level.shown("kitten"), report >= Scenario15::hiddenStuff) << "after " << report;
    }
}

} // namespace
} // namespace game::test
