// Scenario 13, the sausages: the bowl shows exactly the picture of the count after every sausage,
// Tibble licks his lips ("idle6") after each of the first four; the fifth sausage cannot be moved until the
// magnet has carried the jar's lid away, then falls back to the floor when released in the air; the
// fifth in the bowl solves the level. Reports of other indices change nothing.

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/levels/scenarios/Scenario13.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario13Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        sausages = level.level<Scenario13>();
        ASSERT_TRUE(sausages);
    }
    // The bowl picture shown ("bowl/pile1" to "bowl/pile5"), "" for none or more than one.
    [[nodiscard]] std::string shownPile() const {
        return level.theOneShown({"bowl/pile1", "bowl/pile2", "bowl/pile3", "bowl/pile4", "bowl/pile5"});
    }
    [[nodiscard]] std::string catOverlay() const {
        engine::TrackEntryPtr entry =
            level.find("cat")->getComponent<engine::SkeletonAnimation>()->state().current(1);
        return entry ? entry->animationName() : "";
    }
    void intoBowl(const std::string& sausage) {
        level.harness.drag(level.at(sausage), level.at("bowl"), 20);
        level.harness.frames(2);
    }
    void takeTheLidAway() {
        level.harness.drag(level.at("opener"), level.at("capMain"), 20);
        level.harness.drag(level.at("opener"), level.at("opener") + engine::Vec2{2.5f, 3.0f}, 20);
    }

    LevelUnderTest level{"Scenario13"};
    Scenario13* sausages = nullptr;
};

TEST_F(Scenario13Test, TheBowlShowsOnlyThePictureOfTheCountAndTibbleLicksHisLips) {
    EXPECT_EQ(shownPile(), "");
    const char* order[] = {"sausage3", "sausage1", "sausage4", "sausage2"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i]);
        intoBowl(order[i]);
        EXPECT_FALSE(level.shown(order[i]));
        EXPECT_EQ(sausages->sousagesCount, i + 1);
        EXPECT_EQ(shownPile(), "bowl/pile" + std::to_string(i + 1));
        EXPECT_EQ(catOverlay(), "idle6");
    }
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);

    takeTheLidAway();
    intoBowl("sausage5");
    EXPECT_EQ(shownPile(), "bowl/pile5");
    EXPECT_NE(catOverlay(), "idle6") << "the fifth makes Tibble happy instead";
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario13Test, TheFifthSausageIsLockedInTheJarUntilTheMagnetTakesTheLid) {
    const engine::Vec3 inJar = level.position("sausage5");
    level.harness.drag(level.at("sausage5"), level.at("bowl"), 20);
    EXPECT_EQ(level.position("sausage5").x, inJar.x);
    EXPECT_EQ(level.position("sausage5").y, inJar.y);
    EXPECT_EQ(sausages->sousagesCount, 0);

    // The magnet on the lid: the lid goes with it, where it was.
    engine::SceneObject* lid = level.find("capMain");
    level.harness.drag(level.at("opener"), level.at("capMain"), 20);
    ASSERT_EQ(lid->parent(), level.find("opener"));
    const engine::Vec3 magnet = level.find("opener")->transform().position();
    const engine::Vec3 lidToMagnet = lid->transform().position() - magnet;
    level.harness.drag(magnet.xy(), magnet.xy() + engine::Vec2{2.5f, 3.0f}, 20);
    const engine::Vec3 moved = level.find("opener")->transform().position();
    EXPECT_NEAR(lid->transform().position().x - moved.x, lidToMagnet.x, 1e-3f);
    EXPECT_NEAR(lid->transform().position().y - moved.y, lidToMagnet.y, 1e-3f);

    // Now it drags, and released in the air it falls back to the floor.
    level.harness.drag(inJar.xy(), {-2.0f, 0.5f}, 20);
    EXPECT_NEAR(level.position("sausage5").y, 0.5f, 0.2f);
    level.harness.seconds(0.7f);
    EXPECT_GE(level.position("sausage5").y, -4.6f);
    EXPECT_LE(level.position("sausage5").y, -3.4f);
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario13Test, ReportsOfOtherIndicesChangeNothing) {
    for (int index : {2, -1, 7})
        sausages->TargetReached(index);
    level.waitForReport();
    EXPECT_EQ(sausages->sousagesCount, 0);
    EXPECT_EQ(shownPile(), "");
    EXPECT_EQ(level.find("capMain")->parent(), level.root);
    EXPECT_EQ(level.completions(), 0);
}

} // namespace
} // namespace game::test
