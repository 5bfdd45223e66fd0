// Scenario 88, the kitchen: the hold on the tap starts only once both the fridge and the dishwasher
// are open, a hold shorter than a second starts again, and a full one throws the mouse into the cage
// and solves the level once. The hose and the watermelon in their places change only the picture;
// until a door is open the mouse peeks out again after every touch.

#include "game/levels/scenarios/Scenario88.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario88Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        kitchen = level.level<Scenario88>();
        ASSERT_TRUE(kitchen);
    }
    void touch(const char* name) { level.harness.tap(level.at(name)); }
    void holdTap(float seconds) { level.harness.hold(level.at("tapTarget"), seconds); }

    LevelUnderTest level{"Scenario88"};
    Scenario88* kitchen = nullptr;
};

struct Doors {
    const char* name;
    bool fridge;
    bool dishwasher;
};

class Scenario88Doors : public Scenario88Test, public ::testing::WithParamInterface<Doors> {};

TEST_P(Scenario88Doors, TheHoldOnTheTapStartsTheFountainOnlyWithBothDoorsOpen) {
    const Doors d = GetParam();
    if (d.fridge) touch("fridge/fridgeClose");
    if (d.dishwasher) touch("counter/dwClose");
    EXPECT_EQ(level.shown("waterMellow"), d.fridge);
    EXPECT_EQ(level.shown("hose"), d.dishwasher);
    level.harness.down(level.at("tapTarget"));
    EXPECT_EQ(kitchen->tapINProccess, d.fridge && d.dishwasher);
    level.harness.seconds(1.2f);
    level.harness.up();
    const bool solves = d.fridge && d.dishwasher;
    EXPECT_EQ(level.shown("fontain"), solves);
    EXPECT_EQ(level.shown("checkMark"), solves);
    level.waitForReport();
    EXPECT_EQ(level.completions(), solves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, Scenario88Doors,
                         ::testing::Values(Doors{"NoDoor", false, false}, Doors{"FridgeOnly", true, false},
                                           Doors{"DishwasherOnly", false, true}, Doors{"Both", true, true}),
                         [](const ::testing::TestParamInfo<Doors>& param) { return param.param.name; });

TEST_F(Scenario88Test, AShortHoldStartsAgainAndAFullOneThrowsTheMouseIntoTheCage) {
    touch("counter/dwClose");
    touch("fridge/fridgeClose");
    holdTap(0.8f);
    holdTap(0.8f);
    EXPECT_FALSE(level.shown("fontain")) << "holds do not add up";
    holdTap(1.1f);
    EXPECT_TRUE(kitchen->finalStep);
    EXPECT_TRUE(level.shown("mouse"));
    const engine::Vec3 mouse = level.position("mouse");
    const engine::Vec3 place = level.position("cage/newMousePos");
    EXPECT_FLOAT_EQ(mouse.x, place.x);
    EXPECT_FLOAT_EQ(mouse.y, place.y);
    holdTap(1.1f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario88Test, UntilADoorIsOpenTheMousePeeksOutAgainAfterEveryTouch) {
    for (int i = 0; i < 2; ++i) {
        level.harness.down(level.at("mouse"));
        EXPECT_FALSE(level.shown("mouse"));
        level.harness.up();
        EXPECT_TRUE(level.shown("mouse"));
    }
    touch("fridge/fridgeClose");
    touch("mouse");
    EXPECT_FALSE(level.shown("mouse")) << "with a door open it stays in its hole";
    touch("fridge/fridgeOpen");
    EXPECT_FALSE(level.shown("mouse"));
}

TEST_F(Scenario88Test, TheHoseAndTheWatermelonInTheirPlacesOnlyChangeThePicture) {
    touch("counter/dwClose");
    touch("fridge/fridgeClose");
    level.harness.drag(level.at("hose"), level.at("holeAim"), 20);
    EXPECT_TRUE(level.shown("hoseUse"));
    EXPECT_TRUE(level.shown("waterOnFlor"));
    EXPECT_FALSE(level.shown("hose"));
    EXPECT_FALSE(level.shown("mouse"));
    level.harness.drag(level.at("waterMellow"), level.at("cage"), 20);
    EXPECT_TRUE(level.shown("cage/waterMellowIn"));
    kitchen->TargetReached(5); // an index no object reports
    EXPECT_FALSE(level.shown("fontain"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
