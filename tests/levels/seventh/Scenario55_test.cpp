// Scenario 55, the creatures: five taps on the tree (or on the sloth sitting in it) bring the sloth
// down, and only then can it be found; the mouse comes out once, when both clouds are inside their
// windows over the sun (bounds included), and can be found only once it has stopped; each creature
// counts once and five found solve the level once.

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/MouseRun.h"
#include "game/levels/scenarios/Scenario55.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

class Scenario55Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        park = level.level<Scenario55>();
        ASSERT_TRUE(park);
    }
    void tapName(const std::string& name) { level.play("tap-name " + name + "\nwait 2\n"); }
    void placeClouds(float cloud1X, float cloud2X) {
        for (auto [name, x] : {std::pair{"cloud1", cloud1X}, {"cloud2", cloud2X}}) {
            engine::Transform& t = level.find(name)->transform();
            engine::Vec3 p = t.position();
            p.x = x;
            t.setPosition(p);
        }
        level.harness.frames(1);
    }
    [[nodiscard]] int checksShown() const {
        int shown = 0;
        for (const char* check :
             {"lenivec/slothCheck", "mouse/mouseCheck", "owlCheck", "snailCheck", "frogCheck"})
            shown += level.shown(check) ? 1 : 0;
        return shown;
    }

    LevelUnderTest level{"Scenario55"};
    Scenario55* park = nullptr;
};

TEST_F(Scenario55Test, TheFifthTapOnTheTreeBringsTheSlothDownAndOnlyThenItCanBeFound) {
    const engine::Vec3 up = level.position("lenivec");
    for (int tap = 1; tap <= 4; ++tap) {
        // The sloth up in the crown has no touch area of its own: a tap on it is a tap on the tree.
        level.harness.tap(up.xy());
        level.harness.frames(2);
    }
    EXPECT_EQ(park->treeHitCount, 4);
    level.harness.seconds(1.2f);
    EXPECT_FLOAT_EQ(level.position("lenivec").y, up.y) << "four taps are not enough";

    tapName("treeTrigger");
    EXPECT_TRUE(park->lenivecAnimation);
    level.harness.seconds(0.5f);
    EXPECT_FALSE(level.shown("lenivec/slothArea")) << "not touchable while climbing down";
    tapName("treeTrigger");
    tapName("treeTrigger");
    EXPECT_EQ(park->treeHitCount, 5) << "taps after the fifth count nothing";
    level.harness.seconds(0.6f);
    EXPECT_NEAR(level.position("lenivec").y, Scenario55::kSlothRestY, 1e-4f);
    EXPECT_TRUE(level.shown("lenivec/slothArea"));

    tapName("slothArea");
    EXPECT_TRUE(level.shown("lenivec/slothCheck"));
    EXPECT_EQ(park->selectedItems, 1);
}

struct CloudCase {
    const char* name;
    float cloud1X, cloud2X;
    bool releases;
};

class Scenario55Clouds : public Scenario55Test, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(Scenario55Clouds, TheMouseComesOutOnlyWithBothCloudsInsideTheirWindows) {
    const CloudCase c = GetParam();
    placeClouds(c.cloud1X, c.cloud2X);
    EXPECT_EQ(park->playMouseAnumation, c.releases);
    EXPECT_EQ(level.shown("skyBack"), c.releases);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Scenario55Clouds,
                         ::testing::Values(CloudCase{"BothAtTheirRightBounds", 5.2f, 4.45f, true},
                                           CloudCase{"BothAtTheirLeftBounds", 3.4f, 3.45f, true},
                                           CloudCase{"OverTheSun", 4.1f, 4.0f, true},
                                           CloudCase{"LowerCloudPastItsRightBound", 4.1f, 4.46f, false},
                                           CloudCase{"LowerCloudShortOfItsLeftBound", 4.1f, 3.44f, false},
                                           CloudCase{"UpperCloudPastItsRightBound", 5.21f, 4.0f, false},
                                           CloudCase{"UpperCloudShortOfItsLeftBound", 3.39f, 4.0f, false},
                                           CloudCase{"WhereTheyStart", -2.6f, -0.2f, false}),
                         [](const ::testing::TestParamInfo<CloudCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(Scenario55Test, TheMouseRunsOutOnceStopsAndOnlyThenCanBeFound) {
    placeClouds(4.1f, 4.0f);
    ASSERT_TRUE(park->playMouseAnumation);
    const auto* sky = level.find("skyBack")->getComponent<engine::SpriteRenderer>();
    level.harness.seconds(1.5f);
    EXPECT_NEAR(sky->color.a, 1.0f, 1e-4f);
    // Half way through its run the mouse cannot be tapped yet.
    EXPECT_LT(level.position("mouse").x, Scenario55::kMouseRestX - 0.5f);
    level.harness.tap(level.at("mouse"));
    level.harness.frames(2);
    EXPECT_FALSE(level.shown("mouse/mouseCheck"));

    level.harness.seconds(0.7f);
    EXPECT_NEAR(level.position("mouse").x, Scenario55::kMouseRestX, 1e-4f);
    EXPECT_FALSE(level.find("mouse")->getComponent<MouseRun>()->playAnimation) << "its legs stop";
    EXPECT_TRUE(level.shown("mouse/mouseArea"));

    // The clouds leave their windows and come back: the entrance does not play again.
    placeClouds(0.0f, 0.0f);
    placeClouds(4.1f, 4.0f);
    EXPECT_EQ(engine::TweenManager::of(level.harness.scene()).tweensInUse(), 0u);
    EXPECT_NEAR(level.position("mouse").x, Scenario55::kMouseRestX, 1e-4f);

    tapName("mouseArea");
    EXPECT_TRUE(level.shown("mouse/mouseCheck"));
}

TEST_F(Scenario55Test, EachCreatureCountsOnceAndTheFifthSolvesTheLevelOnce) {
    for (const char* creature : {"owl", "owl", "snail", "frog", "frog"})
        tapName(creature);
    tapName("rock"); // scenery finds nothing
    EXPECT_EQ(park->selectedItems, 3);
    EXPECT_EQ(checksShown(), 3);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);

    ASSERT_TRUE(level.playSolution("Scenario55"));
    EXPECT_EQ(park->selectedItems, 5);
    EXPECT_EQ(checksShown(), 5);
    level.waitForReport();
    tapName("owl");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
