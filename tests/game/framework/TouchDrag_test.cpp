/*
 * Drags objects with a simulated finger and checks where they end, how they fall afterwards, and
 * what the level hears about shaking. No frame runs while the scene loads, so a test can set flags
 * and place an object before its start position is taken. A fall is a timed movement that begins
 * on release above the table and ends at a height from -4 to 0. Shakes are counted from the
 * turning points of the finger's x during a single touch.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/tween/TweenManager.h"
#include "game/levels/framework/TDFive.h"
#include "game/levels/framework/TouchDrag.h"

namespace game::test {
namespace {

using engine::Vec2;

class TouchDragTest : public FrameworkTest {
protected:
    void SetUp() override { level = load("drag.json"); }
    TouchDrag& drag(const std::string& path) { return component<TouchDrag>(path); }
    // Puts an object somewhere before its first frame (so that this is its startPos).
    void place(const std::string& path, engine::Vec3 at) { object(path).transform().setPosition(at); }
    RecordingLevel* level = nullptr;
};

// Finger points along y = 0 at the given x positions.
std::vector<Vec2> alongX(const std::vector<float>& xs) {
    std::vector<Vec2> points;
    for (float x : xs) points.push_back({x, 0});
    return points;
}

// From x = -3.8 up to 2.2, then `valleys` times down to -2.2 and up again, in 0.4 steps.
std::vector<float> swings(int valleys) {
    // The first run has 16 samples, from -3.8 to -3.8 + 0.4 * 15 = 2.2. The grid passes 0 at 0.2
    // and -0.2 without touching it, which matters because a sample at exactly 0 upsets the shake
    // detection.
    std::vector<float> xs;
    for (int i = 0; i <= 15; ++i) xs.push_back(-3.8f + 0.4f * static_cast<float>(i));
    for (int v = 0; v < valleys; ++v) {
        // Counting from 1 leaves out the turning point, which the run before has already added.
        // Eleven steps of 0.4 cover the 4.4 units from 2.2 to -2.2.
        for (int i = 1; i <= 11; ++i) xs.push_back(2.2f - 0.4f * static_cast<float>(i));
        for (int i = 1; i <= 11; ++i) xs.push_back(-2.2f + 0.4f * static_cast<float>(i));
    }
    return xs;
}

TEST_F(TouchDragTest, TheDraggedObjectFollowsTheFingerAndStaysJustInsideTheRectangle) {
    struct Case {
        Vec2 finger;
        Vec2 expected;
    };
    const Case cases[] = {
        {{20, 20}, {7.9f, 3.9f}},    // past the right and top bounds
        {{-20, -20}, {-7.9f, -3.9f}},  // past the left and bottom bounds
        {{2, 1}, {2, 1}},            // inside
    };
    for (const Case& c : cases) {
        const engine::Vec3 from = position("bread");
        // Each drag begins where the case before left the object, so the second one picks it up at
        // (7.9, 3.9).
        h.drag(from.xy(), c.finger);
        const engine::Vec3 at = position("bread");
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << "finger at " << c.finger.x << ", " << c.finger.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << "finger at " << c.finger.x << ", " << c.finger.y;
        EXPECT_EQ(at.z, from.z);
        EXPECT_FALSE(drag("bread").isDragOn);
    }
}

TEST_F(TouchDragTest, ATouchBesideTheObjectMovesNothing) {
    h.frames(1);
    // The finger goes down 1.8 above the bread, which lies at (-6, -3), and so misses it.
    h.drag({-6, -1.2f}, {3, 3});
    EXPECT_NEAR(position("bread").x, -6, 1e-4f);
    EXPECT_NEAR(position("bread").y, -3, 1e-4f);
}

TEST_F(TouchDragTest, ATouchOnAnotherObjectOfTheSameNameDragsThisOneToo) {
    object("bread").name = "cheese";
    h.drag({-6, -3}, {-6, -2});
    EXPECT_NEAR(position("cheese").x, -6, 1e-3f);
    EXPECT_NEAR(position("cheese").y, -2, 1e-3f);
}

TEST_F(TouchDragTest, MakeShiftHoldsTheObjectAboveAndOptionallyLeftOfTheFinger) {
    struct Case {
        bool left;
        float dx;
    };
    for (const Case c : {Case{false, 0}, Case{true, -1}}) {
        drag("bread").makeShift = true;
        drag("bread").makeShiftLeft = c.left;
        // The first round leaves the bread at (0, 1), so it is put back under the point where the
        // second round touches.
        place("bread", {-6, -3, 0});
        h.frames(1);
        h.down({-6, -3});
        // The shift applies as soon as the finger lands: y goes from -3 to -2, and with the left
        // shift x goes from -6 to -7, before any movement.
        EXPECT_NEAR(position("bread").x, -6 + c.dx, 1e-3f) << "on the touch itself, left " << c.left;
        EXPECT_NEAR(position("bread").y, -2, 1e-3f);
        h.move({0, 0});
        EXPECT_NEAR(position("bread").x, c.dx, 1e-3f) << "while moving, left " << c.left;
        EXPECT_NEAR(position("bread").y, 1, 1e-3f);
        h.up();
    }
}

TEST_F(TouchDragTest, AFallingObjectReleasedAboveTheTableDropsToARandomHeightOnTheBandInHalfASecond) {
    drag("bread").objDropDown = true;
    std::vector<float> landings;
    for (int drop = 0; drop < 4; ++drop) {
        // Released at 2.5, above the band from -4 to 0. From the second round on, the finger picks
        // the object up at the random height where it landed.
        h.drag(position("bread").xy(), {static_cast<float>(drop) - 2, 2.5f});
        EXPECT_TRUE(drag("bread").isGoesDown);
        // The fall takes 30 frames, 0.5 s, so this is half of it. The 14 and 1 frames that follow
        // pin the landing to the last frame.
        h.frames(15);
        const float midway = position("bread").y;
        EXPECT_LT(midway, 2.5f);
        h.frames(14);
        EXPECT_TRUE(drag("bread").isGoesDown) << "still falling after 29 frames";
        h.frames(1);
        EXPECT_FALSE(drag("bread").isGoesDown) << "landed after 0.5 s";
        const float landing = position("bread").y;
        EXPECT_GE(landing, -4);
        EXPECT_LE(landing, 0);
        EXPECT_LT(landing, midway);
        h.frames(30);
        EXPECT_EQ(position("bread").y, landing) << "it rests on the band";
        landings.push_back(landing);
    }
    EXPECT_EQ(h.log().count("Move DoMove"), 4);
    // Only neighbouring landings are compared, to show that the height is drawn anew for each
    // drop.
    EXPECT_NE(landings[0], landings[1]);
    EXPECT_NE(landings[1], landings[2]);
}

TEST_F(TouchDragTest, AFallingObjectReleasedOnTheBandStaysWhereItIs) {
    drag("bread").objDropDown = true;
    h.drag({-6, -3}, {1, -1});
    h.seconds(1);
    EXPECT_NEAR(position("bread").y, -1, 1e-3f);
    EXPECT_FALSE(drag("bread").isGoesDown);
    // A release at y = -1 is already on the band, so no movement is even started.
    EXPECT_EQ(h.log().count("Move DoMove"), 0);
}

TEST_F(TouchDragTest, CheckShiftAfterMoveMakesTheObjectFallOnlyWhenItWasReleasedAwayFromItsStart) {
    drag("bread").checkShiftAfterMove = true;
    // The start lies above the table on purpose. If height alone decided, the tap below would make
    // the object fall.
    place("bread", {0, 2, 0});
    h.frames(1);
    h.tap({0, 2});  // released exactly where it started
    h.seconds(1);
    EXPECT_FALSE(drag("bread").objDropDown);
    EXPECT_EQ(position("bread").y, 2);
    // One unit sideways at the same height is enough to count as moved. This release sets both
    // drop flags and starts the first fall.
    h.drag({0, 2}, {1, 2});
    EXPECT_TRUE(drag("bread").objDropDown);
    EXPECT_TRUE(drag("bread").objDropDownAfterTouch);
    h.seconds(0.6f);
    EXPECT_LE(position("bread").y, 0) << "it fell onto the band";
    // From now on it falls each time it is released above the table.
    h.drag(position("bread").xy(), {-2, 3});
    EXPECT_TRUE(drag("bread").isGoesDown);
}

TEST_F(TouchDragTest, ObjDropDownAfterTouchKeepsTheObjectInTheAirUntilItIsFirstTouched) {
    drag("bread").objDropDownAfterTouch = true;
    place("bread", {0, 2, 0});
    h.seconds(1);
    EXPECT_EQ(position("bread").y, 2);
    h.down({0, 2});
    // The touch itself switches objDropDown on, while the fall waits for the release.
    EXPECT_TRUE(drag("bread").objDropDown);
    h.frames(10);
    EXPECT_EQ(position("bread").y, 2) << "held by the finger";
    h.up();
    h.seconds(0.6f);
    EXPECT_LE(position("bread").y, 0);
}

TEST_F(TouchDragTest, StopAllActionPausesEveryDropAndResumeAllActionDoesNotResumeThem) {
    drag("bread").objDropDown = true;
    drag("cheese").objDropDown = true;
    place("bread", {-6, 3, 0});
    place("cheese", {-4, 3, 0});
    // Neither object is touched: objDropDown makes them fall from y = 3 as soon as frames run.
    // After 0.2 s of the 0.5 s both are still on their way.
    h.seconds(0.2f);
    ASSERT_TRUE(drag("bread").isGoesDown);
    ASSERT_TRUE(drag("cheese").isGoesDown);
    // The call is made on one object, but it pauses the running movements of both.
    drag("cheese").StopAllAction();
    h.frames(1);
    const float breadHalted = position("bread").y;
    const float cheeseHalted = position("cheese").y;
    EXPECT_GT(breadHalted, 0) << "halted mid-way";
    h.seconds(1);
    EXPECT_EQ(position("bread").y, breadHalted) << "the other object's drop pauses too";
    EXPECT_EQ(position("cheese").y, cheeseHalted);
    h.drag({-4, cheeseHalted}, {-3, cheeseHalted});
    EXPECT_NEAR(position("cheese").x, -4, 1e-4f) << "a frozen object does not follow the finger";

    // Resuming gives back only the dragging. The paused movement stays paused, so isGoesDown
    // remains true and the heights do not change.
    drag("cheese").ResumeAllAction();
    h.seconds(1);
    EXPECT_EQ(position("bread").y, breadHalted);
    EXPECT_EQ(position("cheese").y, cheeseHalted);
    EXPECT_TRUE(drag("cheese").isGoesDown) << "so it never drops again";
    h.drag({-4, cheeseHalted}, {-3, cheeseHalted});
    EXPECT_NEAR(position("cheese").x, -3, 1e-3f) << "but it can be dragged again";
}

TEST_F(TouchDragTest, TheShadowHidesWhileDraggedAndShowsAtRest) {
    drag("cheese").checkShadow = true;
    drag("cheese").objDropDown = true;
    h.frames(2);
    EXPECT_TRUE(shown("cheese/shadow"));
    h.down({-4, 0});
    h.move({-4, -1});
    EXPECT_FALSE(shown("cheese/shadow")) << "hidden while dragged";
    h.up();
    EXPECT_TRUE(shown("cheese/shadow")) << "shown once released on the band";
    // Released at 1.5, above the band, so the object falls and the shadow has to wait for the
    // landing. The release at -1 before it showed the shadow at once.
    h.drag({-4, -1}, {-4, 1.5f});
    EXPECT_FALSE(shown("cheese/shadow")) << "hidden while it falls";
    h.seconds(0.6f);
    EXPECT_TRUE(shown("cheese/shadow")) << "shown when it lands";
}

TEST_F(TouchDragTest, FourQualifyingSwingsReportFourShakesAndThenNoMore) {
    drag("cheese").checkShaking = true;
    // Six swings are offered and only four may count. The finger stays down because lifting it
    // would set shakeCount back to 0 before it is read.
    stroke({-4, 0}, alongX(swings(6)), /*lift=*/false);
    EXPECT_EQ(level->shakes, 4);
    EXPECT_EQ(drag("cheese").shakeCount, 4);
    EXPECT_FALSE(drag("cheese").checkShaking) << "detection ends for good";
    EXPECT_EQ(h.log().count("shakeCount++4"), 1);
    EXPECT_EQ(h.log().count("ScenarioMain ==> DoShakingAction"), 4);
    h.up();
}

TEST_F(TouchDragTest, LiftingTheFingerAfterThreeShakesStartsTheCountAgain) {
    drag("cheese").checkShaking = true;
    stroke({-4, 0}, alongX(swings(3)));
    EXPECT_EQ(level->shakes, 3);
    EXPECT_EQ(drag("cheese").shakeCount, 0);
    EXPECT_EQ(drag("cheese").lastPosX, 0);
    // Had the count gone on from three, detection would have ended at the fourth shake with a
    // total of 4. Two more shakes, 5 in all, prove the restart.
    stroke(position("cheese").xy(), alongX(swings(2)));
    EXPECT_EQ(level->shakes, 5) << "the second drag counted from zero";
    EXPECT_TRUE(drag("cheese").checkShaking);
}

TEST_F(TouchDragTest, AnExactZeroIsNoTurningPointAndASampleAtZeroStartsAfresh) {
    struct Case {
        const char* what;
        std::vector<float> xs;
        int shakes;
    };
    // The cases come in pairs that differ in one sample, where 0.1 becomes 0. In the first, x
    // turns down at 1.9 and up again at 0.5, a swing of 1.4 that counts as one shake. With 0 in
    // place of 0.1 the turn at 0.5 is not noticed.
    const Case cases[] = {
        {"a swing from 1.9 to 0.5", {2, 2.5f, 1.9f, 1, 0.1f, 0.5f, 1}, 1},
        {"a sample at 0 hides the turn at 0.5", {2, 2.5f, 1.9f, 1, 0, 0.5f, 1}, 0},
        {"a swing from 0.1 to -1.9", {1, 2, 3, 0.1f, -1, -2, -1.9f}, 1},
        {"a turn at exactly 0", {1, 2, 3, 0, -1, -2, -1.9f}, 0},
    };
    for (const Case& c : cases) {
        level->shakes = 0;
        drag("cheese").checkShaking = true;
        // The finger is lifted after each case, which clears the turning point, so no case
        // inherits a swing from the one before.
        stroke(position("cheese").xy(), alongX(c.xs));
        EXPECT_EQ(level->shakes, c.shakes) << c.what;
    }
}

// An empty fixture, since the test loads its own scene and keeps the level pointer locally.
class TDFiveTest : public FrameworkTest {};

TEST_F(TDFiveTest, ATouchOnTheObjectTellsTheLevelItsNameAndDragsItLikeTouchDrag) {
    RecordingLevel* level = load("sorter.json");
    ASSERT_NE(level, nullptr);
    h.frames(1);
    h.down({-4, -2});
    // The name arrives on the touch itself, before any movement.
    EXPECT_EQ(level->activeHole, "hole3");
    // The finger goes far above the rectangle, and the object stops at the same 3.9 as in the
    // TouchDrag test.
    h.move({-2, 10});
    h.up();
    EXPECT_NEAR(position("hole3").x, -2, 1e-3f);
    EXPECT_NEAR(position("hole3").y, 3.9f, 1e-3f);
}

}  // namespace
}  // namespace game::test
