// The eight level classes outside the play order, through touches on their QA scenes: the notebook's
// four taps, the random mouse, the clock's two hands and its pendulum's swing, the sandwiches' order,
// the one-target level, the level with the base's rules only, and the two plain components' empty
// steps. (The three that can be solved are also rows of the level table.)

#include "engine/render/SpriteRenderer.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/scenarios/Scenario29.h"
#include "game/levels/scenarios/Scenario3.h"
#include "game/levels/scenarios/Scenario302.h"
#include "game/levels/scenarios/Scenario31.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <algorithm>
#include <cmath>

namespace game::test {
namespace {

TEST(Scenario2Notebook, ThreeTapsDropTheSheetsTopFirstAndTheFourthSolves) {
    LevelUnderTest level("Scenario2");
    ASSERT_TRUE(level.root) << level.error;
    for (const char* sheet : {"sheet2", "sheet1", "sheet0"}) {
        SCOPED_TRACE(sheet);
        level.harness.tap(level.at("tap1"));
        level.harness.seconds(1.1f);
        EXPECT_NEAR(level.find(sheet)->transform().localPosition().y, -10.0f, 1e-3f) << "dropped";
        EXPECT_EQ(level.completions(), 0);
    }
    level.harness.tap(level.at("tap2"));
    EXPECT_TRUE(level.harness.log().contains("tap2"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0) << "the pencil only logs";

    // The hint is up; the level's own hit test still counts the tap on the notebook.
    level.level<ScenarioMain>()->showTips();
    level.harness.frames(2);
    level.harness.tap(level.at("tap1"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenario3Mice, ATouchedMouseHidesAndARandomOneShowsAndAHoleIsSelected) {
    LevelUnderTest level("Scenario3", 7);
    ASSERT_TRUE(level.root) << level.error;
    auto* mice = level.level<Scenario3>();
    auto shownMice = [&] {
        int n = 0;
        for (const auto& mouse : mice->mouses)
            n += mouse->activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(shownMice(), 2);
    for (int round = 0; round < 12; ++round) {
        const auto shown = std::find_if(mice->mouses.begin(), mice->mouses.end(),
                                        [](const auto& mouse) { return mouse->activeSelf(); });
        ASSERT_NE(shown, mice->mouses.end());
        const int before = shownMice();
        level.harness.tap(level.at((*shown)->name));
        EXPECT_GE(shownMice(), 1) << "a mouse always shows";
        EXPECT_LE(shownMice(), before) << "one hid and at most one other came up";
    }
    EXPECT_EQ(level.harness.log().count("Clicked"), 12);

    level.harness.tap(level.at("hole3") + engine::Vec2{0.7f, 0});
    EXPECT_TRUE(level.harness.log().contains("Hole Selected"));
    ASSERT_TRUE(mice->selectedHole);
    EXPECT_EQ(mice->selectedHole->name, "hole3");
    EXPECT_EQ(level.completions(), 0);
}

// The z angle in degrees of the pendulum, in (-180, 180].
float pendulumDegrees(const LevelUnderTest& level) {
    float z = level.find("clock/pendulum")->transform().eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST(Scenario29Clock, OnlyBothHandsOpenTheClockAndThePendulumSwingsForEver) {
    LevelUnderTest level("Scenario29");
    ASSERT_TRUE(level.root) << level.error;
    auto swing = [&](float seconds) {
        float low = 0, high = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            level.harness.frames(1);
            low = std::min(low, pendulumDegrees(level));
            high = std::max(high, pendulumDegrees(level));
        }
        return std::pair{low, high};
    };
    const auto [low, high] = swing(3);
    EXPECT_NEAR(high, 11.5f, 0.8f) << "turns back just past 2 asin(0.1)";
    EXPECT_NEAR(low, -11.5f, 0.8f);

    level.play("drag -0.5 0.1 -2.35 -0.75 30\nwait 10\n"); // the hour hand to 7
    EXPECT_TRUE(level.level<Scenario29>()->hDone);
    level.waitForReport();
    EXPECT_FALSE(level.shown("clock/clockOpen")) << "the minutes are not set";
    EXPECT_EQ(level.completions(), 0);

    level.play("drag -1.5 1.8 0.2 0.1 30\nwait 10\ndrag 0.2 0.1 -1.5 -1.6 30\nwait 10\n");
    level.waitForReport();
    EXPECT_TRUE(level.shown("clock/clockOpen"));
    EXPECT_EQ(level.completions(), 1) << "reported once, though asked every frame";
    const auto [lowAfter, highAfter] = swing(2);
    EXPECT_LT(lowAfter, -8.0f) << "the pendulum swings on after the clock opened";
    EXPECT_GT(highAfter, 8.0f);
}

TEST(Scenario31Sandwiches, ThePressedOneComesToTheTopAndTheOthersStepDownToTen) {
    LevelUnderTest level("Scenario31");
    ASSERT_TRUE(level.root) << level.error;
    auto orders = [&] {
        std::string out;
        for (const char* name : {"buter1", "buter2", "buter3"})
            out +=
                std::to_string(level.find(name)->getComponent<engine::SpriteRenderer>()->sortingOrder) + " ";
        return out;
    };
    ASSERT_EQ(orders(), "10 11 12 ");
    struct Press {
        engine::Vec2 at; // a point only that sandwich covers
        const char* after;
    };
    const Press presses[] = {
        {{-1.0f, 0.3f}, "10 13 11 "},  // the bread: the other two step down, the hamburger stays at 10
        {{-1.0f, 0.3f}, "10 13 10 "},  // again: the cheese reaches 10 and stays
        {{-3.3f, -0.8f}, "13 12 10 "}, // the hamburger's left side
        {{1.3f, -0.8f}, "12 11 13 "},  // the cheese's right side
    };
    for (const Press& press : presses) {
        level.harness.down(press.at);
        EXPECT_EQ(orders(), press.after) << press.at.x << ", " << press.at.y;
        EXPECT_TRUE(level.level<Scenario31>()->activObject);
        level.harness.up();
        EXPECT_FALSE(level.level<Scenario31>()->activObject) << "a release selects none";
    }
    EXPECT_TRUE(level.harness.log().contains(" Scenario31 - Clicked"));
    EXPECT_EQ(level.completions(), 0);
}

TEST(Scenario302OneTarget, OnlyIndexZeroSolvesIt) {
    LevelUnderTest level("Scenario302");
    ASSERT_TRUE(level.root) << level.error;
    level.level<Scenario302>()->TargetReached(1); // stands for a report of another target
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    level.play("drag-name sausage bowl 30\n");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenario21BaseOnly, TouchesAreDispatchedAndNothingCompletes) {
    LevelUnderTest level("Scenario21");
    ASSERT_TRUE(level.root) << level.error;
    for (const char* toy : {"ball", "yarn", "teddy"})
        level.harness.tap(level.at(toy));
    level.harness.drag(level.at("ball"), {3, 0});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_TRUE(level.harness.find("Scenario21/ball")->activeSelf());
}

class PlainComponentScene : public ::testing::TestWithParam<const char*> {};

TEST_P(PlainComponentScene, ItsStepsDoNothingWhateverIsTouched) {
    LevelUnderTest level(GetParam());
    ASSERT_TRUE(level.root) << level.error;
    EXPECT_EQ(level.root->getComponent<ScenarioMain>(), nullptr) << "not a level";
    const size_t linesBefore = level.harness.log().lines().size();
    for (engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{3.5f, 1.05f}, engine::Vec2{-4, 1.6f}})
        level.harness.tap(at);
    level.harness.drag({-6, -3}, {6, 2});
    level.harness.seconds(2);
    EXPECT_EQ(level.harness.log().lines().size(), linesBefore) << "nothing reacted";
    EXPECT_TRUE(level.shown("decor"));
    EXPECT_EQ(level.completions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outside, PlainComponentScene, ::testing::Values("Scenario6", "Scenario37"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// The levels that never complete, played by their scripts: their rules show in the log, and nothing
// reports a completion.
struct NeverCompletes {
    const char* templateName;
    const char* shownBy;  // a log line the play must write; "" for a scene where nothing reacts
};

class PlayWithoutAGoal : public ::testing::TestWithParam<NeverCompletes> {};

TEST_P(PlayWithoutAGoal, ItsScriptShowsItsRulesAndNothingCompletes) {
    const NeverCompletes c = GetParam();
    LevelUnderTest level(c.templateName);
    ASSERT_TRUE(level.root) << level.error;
    level.play(solutionScript(c.templateName));
    level.waitForReport();
    if (*c.shownBy) {
        EXPECT_TRUE(level.harness.log().contains(c.shownBy)) << c.shownBy;
    }
    EXPECT_EQ(level.completions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outside, PlayWithoutAGoal,
                         ::testing::Values(NeverCompletes{"Scenario3", "Hole Selected"},
                                           NeverCompletes{"Scenario31", " Scenario31 - Clicked"},
                                           NeverCompletes{"Scenario21", ""}, NeverCompletes{"Scenario6", ""},
                                           NeverCompletes{"Scenario37", ""}),
                         [](const ::testing::TestParamInfo<NeverCompletes>& param) {
                             return std::string(param.param.templateName);
                         });

} // namespace
} // namespace game::test
