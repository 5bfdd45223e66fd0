#include "tests/game/framework/FrameworkFixture.h"

#include "game/levels/framework/LineTouchChecker.h"

namespace game::test {
namespace {

using engine::Vec2;

// Vertical finger points at x from y0 to y1 in steps of 0.15.
std::vector<Vec2> vertical(float x, float y0, float y1) {
    std::vector<Vec2> points;
    const float step = y1 > y0 ? 0.15f : -0.15f;
    const int steps = static_cast<int>(std::lround((y1 - y0) / step));
    for (int i = 1; i <= steps; ++i) points.push_back({x, y0 + step * static_cast<float>(i)});
    return points;
}

class LineTouchCheckerTest : public FrameworkTest {
protected:
    void SetUp() override {
        level = load("strokes.json");
        h.frames(1);
    }
    LineTouchChecker& fur() { return component<LineTouchChecker>("fur"); }
    RecordingLevel* level = nullptr;
};

TEST_F(LineTouchCheckerTest, FiveStrokesOverSeveralTouchesReportOnce) {
    stroke({0, -1.2f}, vertical(0, -1.2f, 1.2f));  // 2.4 units: two strokes
    EXPECT_EQ(fur().lineCount, 2);
    // On and then off the fur below, still counted; the report ends the touch's counting.
    stroke({0.5f, 1.2f}, vertical(0.5f, 1.2f, -3.6f));
    EXPECT_EQ(fur().lineCount, 5);
    EXPECT_EQ(level->reached, (std::vector<int>{0}));
    EXPECT_TRUE(fur().linePassed);
    stroke({0, -1.2f}, vertical(0, -1.2f, 1.2f));
    EXPECT_EQ(level->reached.size(), 1u) << "the report is made once";
}

TEST_F(LineTouchCheckerTest, StrokesCountOnlyWhileATouchThatBeganOnTheFurLasts) {
    stroke({6, -1.2f}, vertical(6, -1.2f, 1.2f));  // began on the rug
    stroke({0, 4}, vertical(0, 4, -1));            // began above the fur, crossing it
    EXPECT_EQ(fur().lineCount, 0);
    EXPECT_FALSE(fur().tuched);
    stroke({0, -1}, vertical(0, -1, 0));  // 1.05 units: not yet a stroke
    stroke({0, 0}, vertical(0, 0, 1.05f));
    EXPECT_EQ(fur().lineCount, 0) << "each touch starts its own anchor";
    EXPECT_TRUE(level->reached.empty());
}

}  // namespace
}  // namespace game::test
