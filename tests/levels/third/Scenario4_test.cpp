// Scenario 4, the mouse: the cheese at the hole brings the mouse out; the first and second touches
// on it only change its look, the third sends it running, and the level is solved when the run ends
// 2 s later with Tibble on the armchair. The tape over the hole stops the cheese until it is peeled.

#include "game/levels/scenarios/Scenario4.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario4Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        mouse = level.level<Scenario4>();
        ASSERT_TRUE(mouse);
    }
    // The mouse's look shown ("mouseKey", ...), "" for none or more than one.
    [[nodiscard]] std::string look() const {
        const std::string one =
            level.theOneShown({"mouse/mouseKey", "mouse/mouseKey1", "mouse/mouseKey2", "mouse/mouseRun"});
        return one.empty() ? one : one.substr(one.find('/') + 1);
    }
    void lureTheMouse() {
        level.harness.tap(level.at("scotch/keyscotch"));
        level.harness.drag(level.at("cheese"), level.at("hole"), 30);
        level.harness.frames(2);
    }

    LevelUnderTest level{"Scenario4"};
    Scenario4* mouse = nullptr;
};

TEST_F(Scenario4Test, TwoTouchesChangeTheMousesLookAndTheThirdSendsItRunning) {
    EXPECT_EQ(look(), "");
    lureTheMouse();
    EXPECT_TRUE(level.harness.log().contains("==> TargetReached Scenario4"));
    EXPECT_FALSE(level.shown("cheese"));
    ASSERT_EQ(look(), "mouseKey");

    const float startX = level.find("mouse")->transform().localPosition().x;
    struct Touch {
        const char* on;
        const char* lookAfter;
        bool runs;
    };
    const Touch touches[] = {
        {"mouseKey", "mouseKey1", false}, {"mouseKey1", "mouseKey2", false}, {"mouseKey2", "mouseRun", true}};
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.on);
        level.harness.tap(level.at(std::string("mouse/") + t.on));
        EXPECT_EQ(look(), t.lookAfter);
        EXPECT_EQ(mouse->stepOne, t.runs);
        level.harness.seconds(0.3f);
        EXPECT_EQ(level.find("mouse")->transform().localPosition().x != startX, t.runs);
    }
    EXPECT_EQ(mouse->mouseTap, 3);

    level.harness.seconds(1.5f); // 1.8 s into the run
    EXPECT_FALSE(level.shown("Cat"));
    EXPECT_FALSE(level.shown("checkMark"));
    level.harness.seconds(0.25f);
    EXPECT_FLOAT_EQ(level.find("mouse")->transform().localPosition().x, Scenario4::kRunToX);
    EXPECT_TRUE(level.shown("Cat"));
    EXPECT_TRUE(level.shown("checkMark"));

    level.harness.tap(level.at("Cat")); // Tibble, found again, asks for no second report
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario4Test, TheTapeStopsTheCheeseUntilItIsPeeledOff) {
    const engine::Vec2 cheese = level.at("cheese");
    level.harness.drag(cheese, level.at("hole"), 30);
    EXPECT_TRUE(level.shown("cheese"));
    EXPECT_EQ(look(), "") << "the mouse stays in";
    EXPECT_GT(level.position("cheese").x, level.position("hole").x + 1.0f) << "stopped at the tape";

    level.harness.tap(level.at("scotch/keyscotch"));
    EXPECT_FALSE(level.shown("scotch"));
    level.harness.drag(level.at("cheese"), level.at("hole"), 30);
    EXPECT_EQ(look(), "mouseKey");
}

TEST_F(Scenario4Test, TouchesOnTheMouseBeforeItIsOutAndOnTheRoomDoNothing) {
    for (engine::Vec2 at : {level.at("mouse"), level.at("armchair"), level.at("tibbleTail")})
        level.harness.tap(at);
    EXPECT_EQ(mouse->mouseTap, 0);
    EXPECT_EQ(look(), "");
    EXPECT_FALSE(level.shown("Cat"));
}

} // namespace
} // namespace game::test
