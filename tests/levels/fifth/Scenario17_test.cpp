// Scenario 17, the Christmas tree: the plug in the socket and the switch on light the tree in either
// order, and neither alone does; the switch stays on; the plug's cable follows it wherever it is
// dragged and dropped.

#include "engine/render/ShapeRenderer.h"
#include "game/levels/scenarios/Scenario17.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>

namespace game::test {
namespace {

void plugIn(LevelUnderTest& level) {
    // The end point is the holes inside the socket, not the socket's own origin, so the plug is
    // let go right over its place.
    level.harness.drag(level.at("plug"), level.at("socket/socketHoles"), 30);
    // Two more frames let the level act on the drop before a caller looks at what is shown.
    level.harness.frames(2);
}
void switchOn(LevelUnderTest& level) {
    level.harness.tap(level.at("socket/switchOff"));
}

// True only when both the lamp and the tree's garland are lit, so a false result does not prove
// that both are dark. A test that needs that looks at the two objects one by one.
bool lit(const LevelUnderTest& level) {
    return level.shown("lampOnIn") && level.shown("tree/LampsOn");
}

TEST(Scenario17, EitherOrderLightsTheTreeOnceTheSecondStepIsDone) {
    struct Order {
        const char* name;
        void (*first)(LevelUnderTest&);
        void (*second)(LevelUnderTest&);
    };
    // Each order gets a level of its own, because the switch cannot be turned off again for a
    // second round.
    for (const Order order :
         {Order{"plug, then switch", plugIn, switchOn}, Order{"switch, then plug", switchOn, plugIn}}) {
        LevelUnderTest level("Scenario17");
        ASSERT_TRUE(level.root) << level.error;
        order.first(level);
        // A whole second passes between the steps, so a first step that lit the tree by itself,
        // even late, would be caught here.
        level.harness.seconds(1.0f);
        EXPECT_FALSE(lit(level)) << order.name;
        EXPECT_FALSE(level.shown("checkMark")) << order.name;
        order.second(level);
        level.harness.frames(1);
        EXPECT_TRUE(lit(level)) << order.name;
        EXPECT_FALSE(level.shown("lampOn")) << order.name << ": the dark garland gives way to the lit one";
        EXPECT_TRUE(level.shown("socket/switchOn")) << order.name;
        EXPECT_FALSE(level.shown("plug")) << order.name;
        level.waitForReport();
        // The solved state persists after the report, so this extra second would let a second
        // completion or a second log entry appear.
        level.harness.seconds(1.0f);
        EXPECT_EQ(level.completions(), 1) << order.name << ": completed every frame, reported once";
        EXPECT_EQ(level.harness.log().count("==> TargetReached Scenario17"), 1) << order.name;
    }
}

TEST(Scenario17, EachStepAloneShowsItselfAndTheSwitchStaysOn) {
    LevelUnderTest level("Scenario17");
    ASSERT_TRUE(level.root) << level.error;
    switchOn(level);
    EXPECT_TRUE(level.level<Scenario17>()->isOn);
    EXPECT_TRUE(level.shown("socket/switchOn"));
    EXPECT_FALSE(level.shown("socket/switchOff"));
    level.harness.tap(level.at("socket/switchOn")); // the switch has no way back
    level.harness.frames(2);
    EXPECT_TRUE(level.shown("socket/switchOn"));
    EXPECT_TRUE(level.level<Scenario17>()->isOn);

    // A fresh level, since the switch in the first one is already on and plugging in there would
    // light the tree.
    LevelUnderTest plugged("Scenario17");
    ASSERT_TRUE(plugged.root) << plugged.error;
    plugIn(plugged);
    EXPECT_TRUE(plugged.shown("lampOn")) << "plugged in, still dark";
    EXPECT_FALSE(plugged.shown("lampOnIn"));
    EXPECT_FALSE(plugged.shown("tree/LampsOn"));
    plugged.waitForReport();
    EXPECT_EQ(plugged.completions(), 0);
}

TEST(Scenario17, ThePlugsCableFollowsItAndItDropsBackToTheFloorAwayFromTheSocket) {
    LevelUnderTest level("Scenario17");
    ASSERT_TRUE(level.root) << level.error;
    const engine::SceneObject* cable = level.find("plug/cable");
    const auto& line = *cable->getComponent<engine::ShapeRenderer>();
    // Both ends are converted from the cable's own space to the world at every call. Since `line`
    // is a reference, a later call sees the points as they are then.
    auto ends = [&] {
        return std::pair{cable->transform().transformPoint(line.points.front()).xy(),
                         cable->transform().transformPoint(line.points.back()).xy()};
    };
    level.harness.down(level.at("plug"));
    level.harness.move({-6.0f, 2.0f});
    level.harness.frames(1);
    auto [start, end] = ends();
    EXPECT_NEAR(start.x, level.at("tree/cableStart").x, 1e-3f);
    EXPECT_NEAR(start.y, level.at("tree/cableStart").y, 1e-3f);
    // The touch began at the plug's own position, so the plug's end of the cable has to lie under
    // the finger, at (-6, 2).
    EXPECT_NEAR(end.x, -6.0f, 1e-3f);
    EXPECT_NEAR(end.y, 2.0f, 1e-3f);

    level.harness.up();
    level.harness.seconds(1.0f);
    // The plug was let go at height 2, so reaching -4 means it came down at least six units within
    // the second.
    EXPECT_LE(level.at("plug").y, -4.0f) << "let go in the air, the plug lies on the floor again";
    end = ends().second;
    EXPECT_NEAR(end.y, level.at("plug").y, 1e-3f);
    EXPECT_FALSE(level.shown("lampOn"));
}

} // namespace
} // namespace game::test
