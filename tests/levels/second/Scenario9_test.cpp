// Scenario 9, the tear-off calendar: a page follows the finger only downwards and only once the
// finger is 0.4 below the page's top; let go at y 2.67 or higher it hangs, lower it falls; a touch on
// a lower page pulls the uppermost page still on; the calendar's board moves the day ring.

#include "game/levels/scenarios/Scenario9.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <algorithm>

namespace game::test {
namespace {

constexpr float kPageX = -1.8f;
constexpr float kPageTop = 3.3f; // the pages' origin as authored

class Scenario9Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        calendar = level.level<Scenario9>();
        ASSERT_TRUE(calendar);
    }
    float pageY(const char* page) const { return level.position(page).y; }
    // Presses at `fromY` on the calendar's axis and moves the finger through `path`, without lifting.
    void pull(float fromY, std::initializer_list<float> path) {
        level.harness.down({kPageX, fromY});
        for (float y : path)
            level.harness.move({kPageX, y});
    }

    LevelUnderTest level{"Scenario9"};
    Scenario9* calendar = nullptr;
};

TEST_F(Scenario9Test, APageWaitsForTheFingerToBeFourTenthsBelowItsTopThenFollowsItDownOnly) {
    struct Step {
        float fingerY;
        float pageY;
    };
    const Step steps[] = {
        {2.95f, kPageTop}, // 0.35 below the top: inside the dead zone
        {2.91f, kPageTop}, // still inside
        {2.80f, 2.80f},    // past it: the page's top jumps to the finger
        {3.10f, 2.80f},    // the finger going up leaves the page where it is
        {2.75f, 2.75f},    // and down again it follows at once, with no dead zone
    };
    level.harness.down({kPageX, 3.1f});
    for (const Step& step : steps) {
        level.harness.move({kPageX, step.fingerY});
        EXPECT_FLOAT_EQ(pageY("page1"), step.pageY) << "finger at " << step.fingerY;
    }
    EXPECT_TRUE(level.harness.log().contains("move => page1"));
    EXPECT_FLOAT_EQ(pageY("page2"), kPageTop);
}

TEST_F(Scenario9Test, APageLetGoAboveTheLineHangsAndTearsOffWhenPulledLowerLater) {
    pull(3.1f, {2.8f, 2.7f});
    level.harness.up();
    level.harness.seconds(2.5f);
    EXPECT_FLOAT_EQ(pageY("page1"), 2.7f) << "let go above the line, the page stays";
    EXPECT_FALSE(calendar->page1Out);

    // A new touch has its dead zone again, from where the page hangs now.
    pull(2.6f, {2.35f});
    EXPECT_FLOAT_EQ(pageY("page1"), 2.7f);
    level.harness.move({kPageX, 2.6f});
    EXPECT_FLOAT_EQ(pageY("page1"), 2.7f);
    level.harness.move({kPageX, 2.2f});
    EXPECT_FLOAT_EQ(pageY("page1"), 2.2f);
    level.harness.up();
    EXPECT_TRUE(calendar->page1Out);
    level.harness.seconds(2.1f);
    EXPECT_FLOAT_EQ(level.find("page1")->transform().localPosition().y, Scenario9::kFallLocalY);
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario9Test, TheStripOfTheThirdPagePullsTheSecondWhileItIsOn) {
    level.harness.drag({kPageX, 2.9f}, {kPageX, 0.4f}, 12);
    ASSERT_TRUE(calendar->page1Out);
    // The second page hangs just above the line: the third one's top shows above it.
    pull(3.1f, {2.85f, 2.75f});
    level.harness.up();
    ASSERT_FLOAT_EQ(pageY("page2"), 2.75f);

    pull(3.05f, {2.0f});
    EXPECT_EQ(calendar->activObject.get(), calendar->page2.get());
    EXPECT_FLOAT_EQ(pageY("page2"), 2.0f);
    EXPECT_FLOAT_EQ(pageY("page3"), kPageTop);
    level.harness.up();
    EXPECT_TRUE(calendar->page2Out);
    EXPECT_FALSE(calendar->page3Out);
}

TEST_F(Scenario9Test, ATouchedPageSelectsTheUppermostPageStillOn) {
    struct Case {
        const char* touched;
        bool out1, out2, out3;
        const char* selected; // nullptr: none; "same": unchanged
    };
    const Case cases[] = {
        {"page1", false, false, false, "page1"},   {"page1", true, false, false, "same"},
        {"page2", false, false, false, "page1"},   {"page2", true, false, false, "page2"},
        {"page2", true, true, false, "same"},      {"page3", false, false, false, "page2"},
        {"page3", true, false, false, "page2"},    {"page3", false, true, false, "page1"},
        {"page3", true, true, false, "page3"},     {"page3", true, true, true, "same"},
        {"binding", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        calendar->page1Out = c.out1;
        calendar->page2Out = c.out2;
        calendar->page3Out = c.out3;
        calendar->activObject = calendar->page3; // a marker for "unchanged"
        calendar->SelectActiveObject(c.touched);
        const engine::SceneObject* selected = calendar->activObject.get();
        const std::string got = selected ? selected->name : "none";
        const std::string want = !c.selected                         ? "none"
                                 : std::string(c.selected) == "same" ? "page3"
                                                                     : c.selected;
        EXPECT_EQ(got, want) << c.touched << " with pages out " << c.out1 << c.out2 << c.out3;
    }
}

TEST_F(Scenario9Test, TheThirdPageCompletesTheLevelOnceAndFallsOnce) {
    for (int i = 0; i < 3; ++i) {
        level.harness.drag({kPageX, 2.9f}, {kPageX, 0.4f}, 12);
        level.harness.frames(5);
    }
    EXPECT_TRUE(calendar->page3Out);
    // Touches on the falling page change nothing.
    level.harness.drag({kPageX, 0.0f}, {kPageX, -2.0f}, 6);
    level.waitForReport();
    level.harness.seconds(1.0f);
    EXPECT_EQ(level.completions(), 1);
    EXPECT_FLOAT_EQ(level.find("page3")->transform().localPosition().y, Scenario9::kFallLocalY);
}

TEST_F(Scenario9Test, TheBoardMovesTheDayRingToAnAuthoredDayAndDragsNothing) {
    const engine::Vec3 before = level.find("calendar/day")->transform().localPosition();
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        level.harness.drag({kPageX, -2.6f}, {kPageX, -4.0f}, 4); // on the month grid, then down
        level.harness.seconds(0.6f);
        const engine::Vec3 at = level.find("calendar/day")->transform().localPosition();
        const bool authored =
            std::any_of(calendar->coord.begin(), calendar->coord.end(), [&](const engine::Vec3& c) {
                return std::abs(c.x - at.x) < 1e-4f && std::abs(c.y - at.y) < 1e-4f;
            });
        EXPECT_TRUE(authored) << at.x << ", " << at.y;
        moved = moved || at.x != before.x || at.y != before.y;
        EXPECT_FALSE(calendar->activObject.get());
    }
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(pageY("page1"), kPageTop);
    EXPECT_FALSE(level.harness.log().contains("move => "));
}

} // namespace
} // namespace game::test
