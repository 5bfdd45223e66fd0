// Scenario 35: the lid travels with the magnet; the flies go into the jar only once the magnet has
// left the band between y -2 and y 1 (bounds excluded); the lid cannot go back before it was taken.

#include "game/levels/scenarios/Scenario35.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <cmath>

namespace game::test {
namespace {

TEST(Scenario35, AReturnReportBeforeTheLidWasTakenDoesNothing) {
    LevelUnderTest level("Scenario35");
    ASSERT_TRUE(level.root) << level.error;
    level.level<Scenario35>()->TargetReached(1);
    level.harness.seconds(1.6f);
    EXPECT_TRUE(level.harness.log().contains("==> TargetReached Scenario35"));
    EXPECT_EQ(level.find("capMain")->parent(), level.root);
    EXPECT_EQ(level.completions(), 0);
}

// Where the magnet is held once it has the lid, and whether that sends the flies into the jar.
struct BandCase {
    const char* name;
    float y;
    bool released;
};

class Scenario35Band : public ::testing::TestWithParam<BandCase> {};

TEST_P(Scenario35Band, TheFliesGoOnlyOnceTheMagnetLeavesTheBand) {
    LevelUnderTest level("Scenario35");
    ASSERT_TRUE(level.root) << level.error;
    engine::SceneObject* lid = level.find("capMain");
    engine::SceneObject* opener = level.find("opener");
    level.harness.drag(level.at("opener"), level.at("capMain"), 30);
    ASSERT_TRUE(level.level<Scenario35>()->isTriggered);
    ASSERT_EQ(lid->parent(), opener);  // the lid travels with the magnet
    const float lidBelowMagnet = opener->transform().position().y - lid->transform().position().y;

    // Held exactly at a height, away from the jar (nothing moves it while nobody touches it).
    engine::Vec3 at = opener->transform().position();
    at.x = 0;
    at.y = GetParam().y;
    opener->transform().setPosition(at);
    level.harness.frames(2);
    EXPECT_EQ(level.shown("finalTriger"), GetParam().released);
    EXPECT_EQ(level.level<Scenario35>()->isDone, GetParam().released);
    EXPECT_NEAR(opener->transform().position().y - lid->transform().position().y, lidBelowMagnet, 1e-4f);
    EXPECT_EQ(level.completions(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, Scenario35Band,
    ::testing::Values(BandCase{"AtTheTopBound", 1.0f, false}, BandCase{"AtTheBottomBound", -2.0f, false},
                      BandCase{"InTheMiddle", 0.0f, false}, BandCase{"JustAbove", 1.01f, true},
                      BandCase{"JustBelow", -2.01f, true}),
    [](const ::testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });

TEST(Scenario35, TheLidGoesBackToItsPlaceAndTheFliesStayInTheJar) {
    LevelUnderTest level("Scenario35");
    ASSERT_TRUE(level.root) << level.error;
    engine::SceneObject* lid = level.find("capMain");
    const engine::Vec3 lidStart = lid->transform().position();
    ASSERT_TRUE(level.playSolution("Scenario35"));
    level.harness.seconds(1.6f);
    EXPECT_EQ(level.completions(), 1);
    EXPECT_EQ(lid->parent(), level.root);
    EXPECT_NEAR(lid->transform().position().x, lidStart.x, 1e-4f);
    EXPECT_NEAR(lid->transform().position().y, lidStart.y, 1e-4f);

    // Every fly sits in the jar's glass, shrunk.
    const engine::SceneObject* jar = level.find("jar");
    for (const char* fly : {"fly1", "fly2", "fly3"}) {
        const engine::Vec3 p = level.find(fly)->transform().position();
        EXPECT_LT(std::abs(p.x - jar->transform().position().x), 0.8f) << fly;
        EXPECT_LT(std::abs(p.y - jar->transform().position().y), 1.0f) << fly;
        EXPECT_NEAR(level.find(fly)->transform().localScale().x, 0.4f, 1e-3f) << fly;
    }
}

}  // namespace
}  // namespace game::test
