// Scenario 96, the tug of war: only a finger kept on Tibble for two seconds brings out the copy
// button, even if it slides off him meanwhile; shorter holds do not add up. The copy button does
// nothing before it is out, and once out a tap on it adds the second Tibble and solves at once.

#include "game/levels/scenarios/Scenario96.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario96Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        game = level.level<Scenario96>();
        ASSERT_TRUE(game);
        cat = level.at("Cat") + engine::Vec2{0, 1.6f}; // the middle of his touch area
        button = level.at("copyBtn");
    }

    LevelUnderTest level{"Scenario96"};
    Scenario96* game = nullptr;
    engine::Vec2 cat, button;
};

struct Hold {
    const char* name;
    float seconds;
    bool buttonOut;
};

class Scenario96Holds : public Scenario96Test, public ::testing::WithParamInterface<Hold> {};

TEST_P(Scenario96Holds, TheCopyButtonComesOutAfterTwoSecondsOnTibble) {
    level.harness.hold(cat, GetParam().seconds);
    level.harness.frames(2);
    EXPECT_EQ(level.shown("copyBtn"), GetParam().buttonOut);
    EXPECT_FALSE(game->tapINProccess);
    EXPECT_EQ(game->nextTime, 0.0f) << "the end of a hold starts the count again";
}

INSTANTIATE_TEST_SUITE_P(Closing, Scenario96Holds,
                         ::testing::Values(Hold{"Tap", 0.05f, false}, Hold{"OneAndAHalfSeconds", 1.5f, false},
                                           Hold{"JustUnderTwo", 1.95f, false},
                                           Hold{"TwoAndAQuarter", 2.25f, true}),
                         [](const ::testing::TestParamInfo<Hold>& param) { return param.param.name; });

TEST_F(Scenario96Test, ShortHoldsDoNotAddUp) {
    for (int i = 0; i < 3; ++i)
        level.harness.hold(cat, 1.2f);
    EXPECT_FALSE(level.shown("copyBtn"));
    EXPECT_FALSE(game->tapDone);
}

TEST_F(Scenario96Test, AHoldCountsWhereverTheFingerSlidesAndAHoldElsewhereDoesNot) {
    level.harness.hold({-3.0f, -1.0f}, 2.5f); // the wall
    EXPECT_FALSE(level.shown("copyBtn"));
    level.harness.down(cat);
    level.harness.move({-6.0f, 0.0f});
    level.harness.seconds(2.1f);
    EXPECT_TRUE(level.shown("copyBtn")) << "before the finger is lifted";
    level.harness.up();
}

TEST_F(Scenario96Test, TheCopyButtonDoesNothingBeforeItIsOutAndSolvesAtOnceAfter) {
    level.harness.tap(button);
    EXPECT_FALSE(game->copyTap);
    EXPECT_FALSE(level.shown("cat2"));

    level.harness.hold(cat, 2.2f);
    ASSERT_TRUE(level.shown("copyBtn"));
    level.harness.tap(button);
    EXPECT_TRUE(level.shown("cat2"));
    EXPECT_TRUE(level.shown("checkMark")) << "no wait after the tap";
    level.harness.tap(button);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
