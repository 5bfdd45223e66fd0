// Scenario 8, the kittens: only the doorstep of the cat house takes the saucer; let go elsewhere it
// settles on the floor. At the doorstep the closed door gives way to the open house with its three
// kittens, whatever index the report carries.

#include "game/levels/scenarios/Scenario8.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

void expectClosed(const LevelUnderTest& level) {
    EXPECT_TRUE(level.shown("catHouse/num"));
    EXPECT_FALSE(level.shown("catHouse/door"));
}

void expectOpenWithKittens(const LevelUnderTest& level) {
    EXPECT_FALSE(level.shown("catHouse/num"));
    EXPECT_TRUE(level.shown("catHouse/door"));
    for (const char* kitten : {"catHouse/door/kitten1", "catHouse/door/kitten2", "catHouse/door/kitten3"})
        EXPECT_TRUE(level.shown(kitten)) << kitten;
}

TEST(Scenario8, TheSaucerLetGoAwayFromTheDoorstepSettlesAndLaterWakesTheKittens) {
    LevelUnderTest level("Scenario8");
    ASSERT_TRUE(level.root) << level.error;
    // Let go on the wall left of the house, then over the roof to the right of it: it falls to the
    // floor each time, beside the doorstep.
    for (const engine::Vec2 letGo : {engine::Vec2{-2.0f, 1.5f}, engine::Vec2{4.6f, 2.0f}}) {
        level.harness.drag(level.at("saucer"), letGo, 20);
        level.harness.seconds(1.0f);
        expectClosed(level);
        EXPECT_FLOAT_EQ(level.at("saucer").x, letGo.x);
        EXPECT_LE(level.at("saucer").y, -3.8f) << "the saucer rests on the floor";
        EXPECT_TRUE(level.shown("saucer"));
    }

    level.harness.drag(level.at("saucer"), level.at("catHouse/doorstep"), 30);
    expectOpenWithKittens(level);
    EXPECT_FALSE(level.shown("saucer")) << "the saucer stands on the step now";
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenario8, EveryIndexOpensTheHouse) {
    for (int index : {0, 2, -1}) {
        LevelUnderTest level("Scenario8");
        ASSERT_TRUE(level.root) << level.error;
        level.level<Scenario8>()->TargetReached(index); // stands for a detector authored with this index
        expectOpenWithKittens(level);
        level.waitForReport();
        EXPECT_EQ(level.completions(), 1) << index;
    }
}

} // namespace
} // namespace game::test
