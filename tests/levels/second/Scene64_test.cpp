// Scene 64, the cups: the little cup under the leak is the answer only once the mug has been moved
// to x -5 or further right (remembered even if it comes back); other cups never answer. The red wheel
// turns until the answer.

#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHit.h"
#include "game/levels/scenarios/Scene64.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

constexpr engine::Vec2 kLittleCupEdge{-7.85f, -1.6f}; // the part of the little cup the mug leaves free

class Scene64Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        cups = level.level<Scene64>();
        ASSERT_TRUE(cups);
    }
    std::string hitAt(engine::Vec2 world) {
        const engine::Collider2D* hit =
            engine::colliderAtScreenPoint(level.harness.scene(), level.harness.toScreen(world));
        return hit ? hit->object().name : "";
    }
    void moveMugTo(float x) {
        const engine::Vec2 from = level.position("mug").xy();
        level.harness.drag(from, {x, from.y}, 12);
        level.harness.frames(2);
    }
    bool wheelTurns() {
        const float angle = level.find("wheel")->transform().eulerAngles().z;
        level.harness.frames(3);
        return level.find("wheel")->transform().eulerAngles().z != angle;
    }

    LevelUnderTest level{"Scenario64"};
    Scene64* cups = nullptr;
};

TEST_F(Scene64Test, TheAnswerDoesNothingUntilTheMugHasReachedMinusFive) {
    ASSERT_EQ(hitAt(kLittleCupEdge), "littleCup");
    level.harness.tap(kLittleCupEdge);
    moveMugTo(-5.3f);
    EXPECT_FALSE(cups->isCupMoved);
    level.harness.tap(level.position("littleCup").xy());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_TRUE(cups->animObjOn);
    EXPECT_TRUE(wheelTurns());
}

TEST_F(Scene64Test, OnceTheMugHasMovedTheAnswerSolvesTheLevelEvenWithTheMugBack) {
    moveMugTo(-3.0f);
    EXPECT_TRUE(cups->isCupMoved);
    moveMugTo(-6.4f);
    ASSERT_EQ(hitAt(kLittleCupEdge), "littleCup");
    for (const char* other : {"cup1", "cup2", "cup3"})
        level.harness.tap(level.position(other).xy());
    EXPECT_TRUE(cups->animObjOn) << "the other cups are no answer";

    level.harness.tap(kLittleCupEdge);
    EXPECT_FALSE(cups->animObjOn);
    EXPECT_FALSE(wheelTurns());
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
