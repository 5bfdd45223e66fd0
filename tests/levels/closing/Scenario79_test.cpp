// Scenario 79, the mirror: the bun comes out at the tree on the fourth shake, however the shakes are
// spread over drags, and later shakes leave it alone; the keys turn a quarter turn once each and
// solve nothing; the bun on its plate opens the door and Tibble walks in, solving the level a
// second later, and a second report starts the walk again without a second completion.

#include "engine/core/SceneObject.h"
#include "game/levels/scenarios/Scenario79.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

constexpr float kTreeY = -2.4f; // where the finger holds the tree while shaking

class Scenario79Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        mirror = level.level<Scenario79>();
        ASSERT_TRUE(mirror);
    }
    // One drag of the tree, swung from side to side (2 units either way) until the level has heard
    // `shakes` more shakes; the finger stays down when `lift` is false.
    void shakeTree(int shakes, bool lift = true) {
        const int target = mirror->shakeCount + shakes;
        float x = level.position("tree").x;
        level.harness.down({x, kTreeY});
        float step = 0.4f;
        for (int moves = 0; mirror->shakeCount < target && moves < 400; ++moves) {
            if (x > -2.9f || x < -7.1f) step = -step;
            x += step;
            level.harness.move({x, kTreeY});
        }
        ASSERT_EQ(mirror->shakeCount, target);
        if (lift) {
            level.harness.up();
            level.harness.seconds(0.6f); // the tree comes back down to the floor
        }
    }
    [[nodiscard]] float keyAngle(int key) const {
        return level.find("key" + std::to_string(key))->transform().eulerAngles().z;
    }

    LevelUnderTest level{"Scenario79"};
    Scenario79* mirror = nullptr;
};

TEST_F(Scenario79Test, TheFourthShakeOverSeveralDragsBringsTheBunOutAtTheTree) {
    shakeTree(2);
    shakeTree(1);
    EXPECT_FALSE(level.shown("bun"));
    shakeTree(1, false);
    ASSERT_TRUE(level.shown("bun"));
    EXPECT_TRUE(mirror->bunActive);
    EXPECT_FLOAT_EQ(level.position("bun").x, level.position("tree").x);
    level.harness.up();
    level.harness.seconds(0.7f);
    EXPECT_LE(level.position("bun").y, -3.6f) << "the bun has fallen to the floor";
}

TEST_F(Scenario79Test, ALaterShakeLeavesTheBunWhereItIs) {
    shakeTree(2);
    shakeTree(2);
    ASSERT_TRUE(level.shown("bun"));
    level.harness.drag(level.at("bun"), {-1.0f, -3.8f}, 10);
    level.harness.seconds(0.6f);
    const engine::Vec3 placed = level.position("bun");
    shakeTree(1);
    EXPECT_EQ(mirror->shakeCount, 5);
    EXPECT_EQ(level.position("bun").x, placed.x);
    EXPECT_EQ(level.position("bun").y, placed.y);
}

TEST_F(Scenario79Test, EachKeyTurnsAQuarterTurnOnceAndOpensNothing) {
    for (int key = 1; key <= 5; ++key) {
        const float before = keyAngle(key);
        level.harness.tap(level.at("key" + std::to_string(key)));
        level.harness.tap(level.at("key" + std::to_string(key)));
        EXPECT_NEAR(std::fmod(before - keyAngle(key) + 360.0f, 360.0f), 90.0f, 1e-3f) << "key" << key;
    }
    EXPECT_TRUE(mirror->key1Rotated && mirror->key2Rotated && mirror->key3Rotated && mirror->key4Rotated &&
                mirror->key5Rotated);
    EXPECT_FALSE(level.shown("mirror/dooeOpen"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario79Test, TheBunOnItsPlateOpensTheDoorAndTibbleIsInASecondLater) {
    shakeTree(2);
    shakeTree(2);
    level.harness.seconds(0.3f);
    level.harness.drag(level.at("bun"), level.at("plate"), 20);
    EXPECT_TRUE(level.shown("mirror/dooeOpen"));
    level.harness.seconds(0.9f);
    EXPECT_FALSE(level.shown("checkMark")) << "Tibble is still on his way";
    level.harness.seconds(0.2f);
    EXPECT_TRUE(level.shown("checkMark"));
    const engine::SceneObject* cat = level.find("cat");
    EXPECT_NEAR(cat->transform().localScale().x, Scenario79::kCatInsideScale, 1e-4f);
    EXPECT_NEAR(cat->transform().position().x, Scenario79::kCatInsidePosition.x, 1e-4f);
    EXPECT_NEAR(cat->transform().position().y, Scenario79::kCatInsidePosition.y, 1e-4f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario79Test, ASecondReportWalksTibbleInAgainButCompletesOnce) {
    mirror->TargetReached(0); // the plate's detector reports once; this stands for a second one
    level.harness.seconds(0.5f);
    mirror->TargetReached(0);
    level.harness.seconds(1.2f);
    EXPECT_NEAR(level.find("cat")->transform().localScale().x, Scenario79::kCatInsideScale, 1e-4f);
    level.harness.seconds(2.0f);
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
