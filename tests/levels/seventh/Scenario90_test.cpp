// Scenario 90, the cardboard cat: the fridge door opens once and shows what it holds; each egg and
// olive brought to the face goes to its own eye, whichever half of the face it was brought to, in
// any order; other reports move nothing; the fourth in place solves the level once.

#include "game/levels/scenarios/Scenario90.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario90Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        face = level.level<Scenario90>();
        ASSERT_TRUE(face);
    }
    void openTheFridge() { level.play("tap-name fridgeDoor\nwait 2\n"); }
    // Drags a food onto the face at a sideways offset from its middle.
    void bringToTheFace(const std::string& food, float dx) {
        level.harness.drag(level.at(food), level.at("catFace") + engine::Vec2{dx, 0}, 30);
        level.harness.frames(2);
    }
    void expectAt(const std::string& food, const std::string& eye) {
        const engine::Vec3 f = level.position(food);
        const engine::Vec3 e = level.position("cardboardCat/" + eye);
        EXPECT_NEAR(f.x, e.x, 1e-4f) << food << " at " << eye;
        EXPECT_NEAR(f.y, e.y, 1e-4f) << food << " at " << eye;
    }

    LevelUnderTest level{"Scenario90"};
    Scenario90* face = nullptr;
};

TEST_F(Scenario90Test, TheFridgeDoorOpensOnceOnTwoEggsAndAnOlive) {
    for (const char* hidden : {"egg1", "egg2", "olive2", "fridgeDoorOpen"})
        EXPECT_FALSE(level.shown(hidden)) << hidden;
    EXPECT_TRUE(level.shown("olive1"));
    openTheFridge();
    EXPECT_FALSE(face->doorClose);
    EXPECT_FALSE(level.shown("fridgeDoor"));
    for (const char* shown : {"egg1", "egg2", "olive2", "fridgeDoorOpen"})
        EXPECT_TRUE(level.shown(shown)) << shown;

    // Another touch of that name finds the door open: an egg already taken out stays out of sight.
    level.find("egg1")->setActive(false);
    face->OnTargetHit("fridgeDoor");
    EXPECT_FALSE(level.shown("egg1"));
    EXPECT_FALSE(level.shown("fridgeDoor"));
}

TEST_F(Scenario90Test, EachGoesToItsOwnEyeInAnyOrderAndTheFourthSolves) {
    openTheFridge();
    bringToTheFace("olive2", 0.8f); // across to the right half: still the left eye's pupil
    expectAt("olive2", "eyeLeft");
    bringToTheFace("olive1", -0.8f);
    expectAt("olive1", "eyeRight");
    bringToTheFace("egg2", 0.8f);
    expectAt("egg2", "eyeLeft");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0) << "three are not enough";

    bringToTheFace("egg1", -0.8f);
    expectAt("egg1", "eyeRight");
    EXPECT_TRUE(face->caseDone);
    level.waitForReport();
    // Pulled at again, the placed ones stay: their drags are frozen.
    bringToTheFace("olive1", -2.5f);
    expectAt("olive1", "eyeRight");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario90Test, ReportsOfOtherIndicesMoveNothing) {
    openTheFridge();
    const engine::Vec3 before[] = {level.position("egg1"), level.position("egg2"), level.position("olive1"),
                                   level.position("olive2")};
    for (int index : {2, 5, -1})
        face->TargetReached(index);
    const engine::Vec3 after[] = {level.position("egg1"), level.position("egg2"), level.position("olive1"),
                                  level.position("olive2")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(after[i].x, before[i].x);
        EXPECT_FLOAT_EQ(after[i].y, before[i].y);
    }
    EXPECT_FALSE(face->egg1Active || face->egg2Active || face->oliv1Active || face->oliv2Active);
}

} // namespace
} // namespace game::test
