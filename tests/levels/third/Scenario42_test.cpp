// Scenario 42, the shutter and the knob: the screen's width to height decides where the shutter
// starts and locks (7 : 5 counts as narrow, by the single-precision ratio); the shutter only ever
// moves up and, once locked, takes no more drags; the flame flickers through its three pictures
// until the knob, uncovered, puts it out.

#include "engine/core/Scene.h"
#include "game/levels/scenarios/Scenario42.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <vector>

namespace game::test {
namespace {

// The level made on a screen of the given size (the shutter's layout is chosen on creation).
class OnScreen {
public:
    OnScreen(int width, int height) {
        harness.addCamera();
        harness.scene().screen() = {width, height};
        const engine::LoadResult loaded =
            harness.engine().resources().instantiateChecked("Scenarios/Scenario42", harness.scene());
        root = loaded.root;
        error = loaded.error;
        harness.frames(1);
    }
    [[nodiscard]] Scenario42* level() const { return root ? root->getComponent<Scenario42>() : nullptr; }
    [[nodiscard]] engine::SceneObject* shutter() const { return root->find("shutter"); }
    [[nodiscard]] float shutterY() const { return shutter()->transform().position().y; }
    void dragShutterBy(float dy) {
        const engine::Vec2 from = shutter()->transform().position().xy();
        harness.drag(from, from + engine::Vec2{0, dy}, 20);
    }

    GameHarness harness;
    engine::SceneObject* root = nullptr;
    std::string error;
};

constexpr float kAuthoredStartY = -4.0f;

struct ScreenCase {
    const char* name;
    int width, height;
    bool pad;
    float startY, lockY;
};

class Scenario42Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Scenario42Screens, TheShutterStartsAndLocksWhereTheScreenSays) {
    const ScreenCase c = GetParam();
    OnScreen screen(c.width, c.height);
    ASSERT_TRUE(screen.root) << screen.error;
    EXPECT_EQ(screen.level()->isPadRes, c.pad);
    EXPECT_FLOAT_EQ(screen.shutterY(), c.startY);
    const float x = screen.shutter()->transform().position().x;

    screen.dragShutterBy(7.0f);
    EXPECT_FLOAT_EQ(screen.shutterY(), c.lockY);
    EXPECT_FLOAT_EQ(screen.shutter()->transform().position().x, x);
    EXPECT_TRUE(screen.level()->mainIbjMoved);
    EXPECT_FALSE(screen.level()->isDragOn);
    EXPECT_EQ(screen.harness.log().count(kCompletedLine), 0) << "pushing the shutter solves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, Scenario42Screens,
    ::testing::Values(
        ScreenCase{"Wide16by9", 1920, 1080, false, kAuthoredStartY, Scenario42::kCeilingY},
        ScreenCase{"JustWiderThan7by5", 1401, 1000, false, kAuthoredStartY, Scenario42::kCeilingY},
        ScreenCase{"Exactly7by5", 700, 500, true, Scenario42::kPadStartY, Scenario42::kPadCeilingY},
        ScreenCase{"Pad4by3", 1024, 768, true, Scenario42::kPadStartY, Scenario42::kPadCeilingY}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });

TEST(Scenario42, DraggingDownNeverMovesTheShutterAndUpFollowsTheFinger) {
    LevelUnderTest level("Scenario42");
    ASSERT_TRUE(level.root) << level.error;
    const float start = level.position("shutter").y;
    const engine::Vec2 grip = level.at("shutter");

    level.harness.drag(grip, grip + engine::Vec2{0, -0.6f}, 10);
    EXPECT_FLOAT_EQ(level.position("shutter").y, start);

    // Up by 1.5, then back down within the same touch: it stays at its highest point.
    level.harness.down(grip);
    for (int i = 1; i <= 5; ++i)
        level.harness.move(grip + engine::Vec2{0, 0.3f * static_cast<float>(i)});
    const float raised = level.position("shutter").y;
    EXPECT_NEAR(raised, start + 1.5f, 0.02f);
    for (int i = 1; i <= 5; ++i)
        level.harness.move(grip + engine::Vec2{0, 1.5f - 0.4f * static_cast<float>(i)});
    level.harness.up();
    EXPECT_FLOAT_EQ(level.position("shutter").y, raised);
    EXPECT_FALSE(level.level<Scenario42>()->mainIbjMoved);
}

TEST(Scenario42, TheLockedShutterTakesNoDragAndTheKnobPutsTheFlameOut) {
    LevelUnderTest level("Scenario42");
    ASSERT_TRUE(level.root) << level.error;
    auto* oven = level.level<Scenario42>();

    // Covered, the knob cannot be reached: the touch lands on the shutter.
    level.harness.tap(level.at("cooker/ovenKnob"));
    EXPECT_TRUE(level.shown("fire"));

    const engine::Vec2 grip = level.at("shutter");
    level.harness.drag(grip, grip + engine::Vec2{0, 6.0f}, 20);
    ASSERT_TRUE(oven->mainIbjMoved);
    level.harness.down(level.at("shutter"));
    EXPECT_FALSE(oven->isDragOn) << "a locked shutter starts no drag";
    level.harness.move(level.at("shutter") + engine::Vec2{0, -2.0f});
    level.harness.up();
    EXPECT_FLOAT_EQ(level.position("shutter").y, Scenario42::kCeilingY);

    const float knobAngle = level.find("cooker/ovenKnob")->transform().eulerAngles().z;
    level.harness.tap(level.at("cooker/ovenKnob"));
    EXPECT_NEAR(level.find("cooker/ovenKnob")->transform().eulerAngles().z, knobAngle + 32.0f, 1e-3f);
    EXPECT_FALSE(level.shown("fire"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

// Which of the three flame pictures shows ("fire/fire1" ...), "" for none or more than one.
std::string shownFlame(const LevelUnderTest& level) {
    return level.theOneShown({"fire/fire1", "fire/fire2", "fire/fire3"});
}

TEST(Scenario42, TheFlameCyclesThroughItsPicturesOneEveryTenthOfASecond) {
    LevelUnderTest level("Scenario42");
    ASSERT_TRUE(level.root) << level.error;
    std::vector<std::string> seen{shownFlame(level)};
    for (int frame = 0; frame < 60; ++frame) {
        level.harness.frames(1);
        if (shownFlame(level) != seen.back()) seen.push_back(shownFlame(level));
    }
    // One second: the authored fire1, then nine or ten steps of fire2, fire3, fire1, ...
    ASSERT_GE(seen.size(), 10u);
    ASSERT_LE(seen.size(), 11u);
    const char* cycle[] = {"fire/fire1", "fire/fire2", "fire/fire3"};
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cycle[i % 3]) << "step " << i;
}

} // namespace
} // namespace game::test
