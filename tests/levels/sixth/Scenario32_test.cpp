// Scenario 32, the hidden sausage: touches anywhere else in the room, on its furniture, toys and on
// Tibble, change nothing; the sausage behind the plant pot solves the level, once.

#include "engine/physics/Collider2D.h"
#include "game/levels/scenarios/Scenario32.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

TEST(Scenario32, OnlyTheSausageBehindThePotSolvesTheLevel) {
    LevelUnderTest level("Scenario32");
    ASSERT_TRUE(level.root) << level.error;
    for (const char* decoy : {"plant", "couch/cushion1", "couch/seat", "bookshelf/books", "bookshelf/teddy",
                              "carrot", "ball", "yarn", "clock", "window/bird", "cat"}) {
        SCOPED_TRACE(decoy);
        level.harness.tap(level.at(decoy));
    }
    level.harness.tap({0, 0});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_FALSE(level.shown("checkMark"));

    const engine::Vec2 sausage = level.find("sousage")->getComponent<engine::Collider2D>()->bounds().center();
    EXPECT_GT(sausage.x, level.position("plant").x + 0.8f) << "its touch area is the end that peeks out";
    level.harness.tap(sausage);
    EXPECT_TRUE(level.shown("checkMark"));
    level.harness.tap(sausage);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
