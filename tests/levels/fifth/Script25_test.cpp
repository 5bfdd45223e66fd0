// Scenario 25, find the cat: only the touch area over what shows of Tibble finds him; the boxes,
// toys and the empty bed around him take no touch, and finding him twice reports once.

#include "game/levels/scenarios/Script25.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

TEST(Script25, TouchesBesideTheCatFindNothing) {
    LevelUnderTest level("Scenario25");
    ASSERT_TRUE(level.root) << level.error;
    // The decoys, the yarn right beside him, the box he sits in below its rim, and the bare wall.
    for (const char* decoy :
         {"openBox/teddy", "smallBox", "bigBox", "catBed", "mouseToy", "toyBox/yarn", "toyBox", "frame"}) {
        level.harness.tap(level.at(decoy));
        EXPECT_FALSE(level.level<Script25>()->stepOne) << decoy;
    }
    level.harness.tap({-2.0f, 3.0f});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_EQ(level.harness.log().count(Script25::tag1), 0);
}

TEST(Script25, TheCatIsFoundOnceAndASecondTouchCallsNothing) {
    LevelUnderTest level("Scenario25");
    ASSERT_TRUE(level.root) << level.error;
    // His ear tips are at the top of the touch area, his eyes at its foot.
    level.harness.tap(level.at("tap1") + engine::Vec2{0.3f, 0.35f});
    EXPECT_TRUE(level.level<Script25>()->stepOne);
    EXPECT_TRUE(level.shown("checkMark"));
    level.harness.frames(5);
    level.harness.tap(level.at("tap1"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
    EXPECT_EQ(level.harness.log().count(Script25::tag1), 1) << "the name is logged on the find only";
}

} // namespace
} // namespace game::test
