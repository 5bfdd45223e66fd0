/*
 * Drags objects into targets and walls with simulated touches and checks what the collision
 * detectors tell the level. A touch moves a body, the contact reaches a detector, and the detector
 * calls the level, where RecordingLevel stores the indices in order. The first detector reports
 * its target once and then stays latched through isTagged until it is reset, and it can also end,
 * freeze or hide the drag. The second keeps no such latch and picks its second index from the tag
 * of the body that enters.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/levels/framework/CollisionDetectionObj.h"
#include "game/levels/framework/TouchDrag.h"
#include "game/levels/framework/TwoCollisionDetector.h"

namespace game::test {
namespace {

using engine::Vec2;

class CollisionDetectionObjTest : public FrameworkTest {
protected:
    void SetUp() override {
        level = load("drag.json");
        h.frames(1);
    }
    CollisionDetectionObj& detector() { return component<CollisionDetectionObj>("cheese"); }
    TouchDrag& drag() { return component<TouchDrag>("cheese"); }
    // A point on the cheese left of its centre, off the plate when the cheese is on it.
    engine::Vec2 grab() { return position("cheese").xy() - engine::Vec2{0.3f, 0}; }
    // Drags the cheese from where it is onto the plate's left edge, or back to the left.
    void toPlate() { h.drag(grab(), {5.2f, 0}); }
    // Brings the centre back to x = -4, clear of the plate, so that the next toPlate() is a new
    // arrival.
    void away() { h.drag(grab(), {-4, 0}); }
    RecordingLevel* level = nullptr;
};

TEST_F(CollisionDetectionObjTest, TheTargetArrivingTwiceIsReportedOnceUntilResetTriger) {
    toPlate();
    EXPECT_EQ(level->reached, (std::vector<int>{3}));
    EXPECT_TRUE(detector().isTagged);
    EXPECT_EQ(h.log().count("==> TargetReached"), 1);
    away();
    toPlate();
    EXPECT_EQ(level->reached.size(), 1u);
    // The cheese still lies on the plate here, so it has to leave and come back before a second
    // report can follow.
    detector().ResetTriger();
    away();
    toPlate();
    EXPECT_EQ(level->reached, (std::vector<int>{3, 3}));
}

TEST_F(CollisionDetectionObjTest, AnObstacleEndsTheDragWithoutAReport) {
    // Climbs to the wall's height first, then moves right one unit a frame. The finger goes on to
    // x = 2, but the cheese stays at -1 because the drag ended there.
    stroke({-4, 0}, {{-4, 2.5f}, {-3, 2.5f}, {-2, 2.5f}, {-1, 2.5f}, {0, 2.5f}, {1, 2.5f}, {2, 2.5f}});
    EXPECT_NEAR(position("cheese").x, -1, 1e-3f) << "stopped where it met the wall";
    EXPECT_TRUE(level->reached.empty());
    EXPECT_FALSE(drag().isDragOn);
    // A new touch on it moves it again.
    h.drag({-1.4f, 2.5f}, {-1.4f, 0});  // beside the wall, which is drawn on top
    EXPECT_NEAR(position("cheese").y, 0, 1e-3f);
}

TEST_F(CollisionDetectionObjTest, OnceTheTargetIsReachedObstaclesAreIgnoredToo) {
    toPlate();
    // Crosses x = -1, where the wall stopped the cheese in the test before, and goes on to -3.
    stroke(grab(), {{5.2f, 2.5f}, {2, 2.5f}, {-1, 2.5f}, {-3, 2.5f}});
    EXPECT_NEAR(position("cheese").x, -3, 1e-3f) << "the wall no longer stops it";
}

TEST_F(CollisionDetectionObjTest, DeactivateAfterReachedTargetFreezesTheDraggedObject) {
    detector().deactivateAfterReachedTarget = true;
    drag().objDropDown = true;
    // The target is met by (6, 0.8). The last two points would carry the cheese on to (3, 3) if it
    // still followed the finger.
    stroke({-4, 0}, {{0, 0.8f}, {3, 0.8f}, {6, 0.8f}, {6, 3}, {3, 3}});
    EXPECT_EQ(level->reached.size(), 1u);
    EXPECT_TRUE(drag().stopAllAction);
    EXPECT_NEAR(position("cheese").x, 6, 1e-3f) << "it stopped following the finger on arrival";
    EXPECT_NEAR(position("cheese").y, 0.8f, 1e-3f);
    h.seconds(1);
    EXPECT_NEAR(position("cheese").y, 0.8f, 1e-3f) << "and does not drop although it rests above the table";
}

TEST_F(CollisionDetectionObjTest, HideAfterReachedTargetHidesTheDetectorRightAfterTheReport) {
    detector().hideAfterReachedTarget = true;
    toPlate();
    // Hiding the object does not swallow the report.
    EXPECT_EQ(level->reached.size(), 1u);
    EXPECT_FALSE(shown("cheese"));
}

TEST_F(CollisionDetectionObjTest, ResetTrigerFromInsideTheHookDoesNotReArmTheDetector) {
    // The hook runs inside TargetReached, before the detector has finished with the arrival.
    // isTagged is true afterwards, so the detector sets it once the level's call has returned and
    // this reset is overwritten.
    level->onTargetReached = [this](int) { detector().ResetTriger(); };
    toPlate();
    away();
    toPlate();
    EXPECT_EQ(level->reached.size(), 1u);
    EXPECT_TRUE(detector().isTagged);
}

TEST_F(CollisionDetectionObjTest, AnotherTagIsIgnored) {
    object("plate").tag = "Untagged";
    toPlate();
    EXPECT_TRUE(level->reached.empty());
    // The centre ends at the finger's x although the cheese was grabbed 0.3 left of it, so the
    // grab offset is not kept.
    EXPECT_NEAR(position("cheese").x, 5.2f, 1e-3f);
}

class TwoCollisionDetectorTest : public FrameworkTest {};

TEST_F(TwoCollisionDetectorTest, TaggedBodiesReportTheirSecondIndexAndMainAimReportsNothing) {
    struct Case {
        const char* tag;
        int second;  // -1: no report
    };
    // The tags must stay spelled as they are, "mainAimThrid" included, because the detector picks
    // the index by this text.
    const Case cases[] = {{"mainAim", -1},      {"mainAimSecond", 1}, {"mainAimThrid", 2},
                          {"mainAimFourth", 3}, {"mainAimFifth", 4},  {"obstacle", -1}};
    RecordingLevel* level = load("sorter.json");
    ASSERT_NE(level, nullptr);
    h.frames(1);
    for (const Case& c : cases) {
        // One level serves all the cases, so pairs left from the case before would break the
        // comparison.
        level->reachedTwo.clear();
        object("hole3").tag = c.tag;
        // The first drag takes the body into the box and the second takes it out again, so each
        // case begins with a fresh entry.
        h.drag(position("hole3").xy(), {3, -2});
        h.drag({2.7f, -2}, {-4, -2});  // beside the box, which is drawn on top
        if (c.second < 0) {
            EXPECT_TRUE(level->reachedTwo.empty()) << c.tag;
        } else {
            EXPECT_EQ(level->reachedTwo, (std::vector<std::pair<int, int>>{{1, c.second}})) << c.tag;
        }
    }
}

TEST_F(TwoCollisionDetectorTest, EveryEntryIsReported) {
    RecordingLevel* level = load("sorter.json");
    ASSERT_NE(level, nullptr);
    h.frames(1);
    for (int i = 0; i < 3; ++i) {
        h.drag(position("hole3").xy(), {3, -2});
        h.drag({2.7f, -2}, {-4, -2});  // beside the box, which is drawn on top
    }
    // Three round trips give three reports: nothing latches after the first, and leaving the box
    // adds none.
    EXPECT_EQ(level->reachedTwo.size(), 3u);
}

}  // namespace
}  // namespace game::test
