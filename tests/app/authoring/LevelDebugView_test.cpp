// The level framework's part of the debug view: the drag bounds of the running level and the lines
// its rules test, where the rules test them.

#include "engine/debug/DebugDraw.h"
#include "game/levels/framework/LevelDebugView.h"
#include "game/levels/framework/TouchDrag.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using Shape = engine::DebugShapes::Shape;

// One level that is expected to show exactly one line of the given kind. The coordinate is y for a
// horizontal line and x for a vertical one.
struct MarkCase {
    const char* level;
    Shape::Kind kind;
    float at; // the line's coordinate
};

// GoogleTest finds this overload through the type's namespace and prints the level name in place
// of the raw bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.level;
}

class LevelMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LevelMarks, SitWhereTheRulesTest) {
    game::test::GameHarness h;
    ASSERT_NE(h.instantiate(std::string("Scenarios/") + GetParam().level), nullptr);
    engine::DebugShapes shapes;
    game::addLevelDebugShapes(h.scene(), shapes);
    int found = 0;
    for (const Shape& s : shapes.shapes()) {
        // The kind is the only filter: drag rectangles are passed over, but a second line of the
        // same kind would raise the count to 2 and fail the test.
        if (s.kind != GetParam().kind) continue;
        const float at = s.kind == Shape::Kind::HorizontalLine ? s.rect.min.y : s.rect.min.x;
        EXPECT_FLOAT_EQ(at, GetParam().at);
        EXPECT_FALSE(s.label.empty());
        ++found;
    }
    // Also catches a level without any such line, for which the loop checks nothing.
    EXPECT_EQ(found, 1);
}

// The lambda makes the level name part of the test name, so the names must be unique and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMarks,
                         ::testing::Values(MarkCase{"Scenario9", Shape::Kind::HorizontalLine, 2.67f},
                                           MarkCase{"Scenario101", Shape::Kind::HorizontalLine, -3.0f},
                                           MarkCase{"Scenario10", Shape::Kind::VerticalLine, -3.0f}),
                         [](const auto& param) { return std::string(param.param.level); });

TEST(LevelDragBounds, AreTheTouchDragRectanglesOfActiveObjects) {
    game::test::GameHarness h;
    engine::SceneObject* level = h.instantiate("Scenarios/Scenario101");
    ASSERT_NE(level, nullptr);
    engine::DebugShapes shapes;
    game::addLevelDebugShapes(h.scene(), shapes);
    const Shape* sun = nullptr;
    for (const Shape& s : shapes.shapes())
        if (s.kind == Shape::Kind::Rect && s.label == "sun drag") sun = &s;
    ASSERT_NE(sun, nullptr);
    const auto* drag = level->find("sun")->getComponent<game::TouchDrag>();
    ASSERT_NE(drag, nullptr);
    // The expected corners are read from the component, so the test still holds when the
    // template's bounds are changed.
    EXPECT_EQ(sun->rect.min, (engine::Vec2{drag->leftX, drag->bottomY}));
    EXPECT_EQ(sun->rect.max, (engine::Vec2{drag->rightX, drag->topY}));

    level->find("sun")->setActive(false);
    // Cleared so that the rectangle from the first call cannot be taken for a new one.
    shapes.clear();
    game::addLevelDebugShapes(h.scene(), shapes);
    for (const Shape& s : shapes.shapes())
        EXPECT_NE(s.label, "sun drag");
}

} // namespace
} // namespace app::test
