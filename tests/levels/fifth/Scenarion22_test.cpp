// Scenario 22, the cage: the key counts only at the padlock; let go elsewhere it falls to the floor
// and can be picked up again. At the padlock the lock opens, the key goes and the mice run off to
// local x -15 in 1.2 s, whatever index the report carries.

#include "game/levels/scenarios/Scenarion22.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

float miceX(const LevelUnderTest& level) {
    return level.find("mouses")->transform().localPosition().x;
}

TEST(Scenarion22, AKeyLetGoAwayFromTheLockFallsAndLaterOpensIt) {
    LevelUnderTest level("Scenario22");
    ASSERT_TRUE(level.root) << level.error;
    level.harness.drag(level.at("cellarKey"), {-1.0f, 1.5f}, 20);
    level.harness.seconds(1.0f);
    EXPECT_LE(level.at("cellarKey").y, -4.0f) << "the key lies on the floor";
    EXPECT_TRUE(level.shown("cage/lockClosed"));
    EXPECT_FALSE(level.shown("cage/lockOpened"));
    EXPECT_EQ(miceX(level), 0.0f);

    level.harness.drag(level.at("cellarKey"), level.at("cage/lock"), 30);
    EXPECT_TRUE(level.shown("cage/lockOpened"));
    EXPECT_FALSE(level.shown("cage/lockClosed"));
    EXPECT_FALSE(level.shown("cellarKey"));
    level.harness.seconds(0.6f);
    EXPECT_LT(miceX(level), 0.0f);
    EXPECT_GT(miceX(level), Scenarion22::kMiceGoneLocalX) << "still running";
    level.harness.seconds(0.65f);
    EXPECT_FLOAT_EQ(miceX(level), Scenarion22::kMiceGoneLocalX);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST(Scenarion22, EveryIndexOpensTheLock) {
    for (int index : {0, 3, -1}) {
        LevelUnderTest level("Scenario22");
        ASSERT_TRUE(level.root) << level.error;
        level.level<Scenarion22>()->TargetReached(index); // stands for a detector authored with this index
        EXPECT_TRUE(level.shown("cage/lockOpened")) << index;
        EXPECT_FALSE(level.shown("cage/lockClosed")) << index;
        level.waitForReport();
        EXPECT_FLOAT_EQ(miceX(level), Scenarion22::kMiceGoneLocalX) << index;
        EXPECT_EQ(level.completions(), 1) << index;
    }
}

} // namespace
} // namespace game::test
