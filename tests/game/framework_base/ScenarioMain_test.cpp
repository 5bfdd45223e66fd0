// The level base: the first touch of each frame turned into the level's hooks, the hint that a
// touch closes, the completion sequence, and a level that goes before its sequence is over.

#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/shared/Player.h"
#include "tests/game/core/FlowHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game::test {
namespace {

using Hooks = std::vector<std::string>;

// World points to touch. kEmpty has no target under it, kOther lies on the object named "other",
// and a touch on kSolve completes the level.
constexpr engine::Vec2 kEmpty{0, -1};
constexpr engine::Vec2 kOther{-3, 0};
constexpr engine::Vec2 kSolve{3, 0};
constexpr engine::Vec2 kTipOff{0, -3};
constexpr engine::Vec2 kExtraTip{-6, -3};

class ScenarioMainTest : public ::testing::Test {
protected:
    // The first level, loaded by the play button, with the sounds of that press faded out.
    TestTapLevel& play(FlowOptions options = {}) {
        // Builds a new game on every call, so references taken from an earlier one are no longer
        // valid.
        h.emplace(std::move(options));
        h->loadFlowScene();
        h->tapElement("UI/IntroGame/btnPlay");
        h->seconds(1);
        EXPECT_NE(h->level(), nullptr);
        // The start of the level has already recorded AfterStart. Clearing it lets a test compare
        // the whole list with what its own touches cause.
        h->level()->calls.clear();
        return *h->level();
    }
    // Counts the log line of a completion report, which also shows reports that leave the progress
    // unchanged.
    [[nodiscard]] int completions() const { return h->log().count("Main -> DoCaseCompleted"); }

    std::optional<FlowHarness> h;
};

TEST_F(ScenarioMainTest, TouchOnEmptySpaceReachesOnlyTheEndHook) {
    TestTapLevel& level = play();
    h->down(kEmpty);
    EXPECT_FALSE(level.isDragOn);
    EXPECT_EQ(h->playing("tap"), 1) << "the tap sound plays for any touch";
    // The finger passes over an object here, yet neither a hit nor a move is recorded: the target
    // is decided when the touch begins.
    h->move(kOther);
    h->up();
    EXPECT_EQ(level.hooks(), (Hooks{"OnTouchPhaseEnd drag=off"}));
}

TEST_F(ScenarioMainTest, TouchOnAnObjectHitsMovesAndEnds) {
    TestTapLevel& level = play();
    h->down(kOther);
    EXPECT_TRUE(level.isDragOn);
    // The finger leaves the object at once and the moves still reach the level, because the drag
    // belongs to the touch and not to what lies under it.
    h->move(kEmpty);
    h->move(kEmpty + engine::Vec2{1, 0});
    h->up();
    EXPECT_EQ(level.hooks(),
              (Hooks{"OnTargetHit other", "OnTargetMoved", "OnTargetMoved", "OnTouchPhaseEnd drag=off"}))
        << "the drag flag is cleared before the end hook";
}

TEST_F(ScenarioMainTest, CancelledTouchesAndSecondFingersCauseNothing) {
    TestTapLevel& level = play();
    h->down(kOther);
    // A cancel produces no end hook, so the hit stays the only entry.
    h->engine().input().pointerCancel(0);
    h->frames(2);
    EXPECT_EQ(level.hooks(), (Hooks{"OnTargetHit other"}));
    EXPECT_TRUE(level.isDragOn) << "a cancelled touch leaves the flag until a later touch ends";

    level.calls.clear();
    h->down(kEmpty);
    // The second finger lands on a real target while the first rests on empty space. If it
    // counted, a hit and a second end would appear in the list.
    h->engine().input().pointerDown(1, h->toScreen(kOther));
    h->frames(1);
    h->engine().input().pointerUp(1, h->toScreen(kOther));
    h->frames(1);
    h->up();
    EXPECT_EQ(level.hooks(), (Hooks{"OnTouchPhaseEnd drag=off"}));
    EXPECT_FALSE(level.isDragOn);
}

TEST_F(ScenarioMainTest, EveryFrameEndsWithOnUpdateEnd) {
    TestTapLevel& level = play();
    // Frames have already run in play(), so only the difference is compared.
    const int before = level.updateEnds;
    h->frames(10);
    EXPECT_EQ(level.updateEnds - before, 10);
}

TEST_F(ScenarioMainTest, AShownHintTakesTheTouchThatBeginsOutsideTipOff) {
    TestTapLevel& level = play();
    h->tapElement("UI/btnUseTips");
    ASSERT_TRUE(level.tipActive);
    // Gives the sound of the button press time to end, because the checks below expect no tap
    // sound at all.
    h->seconds(1);
    level.calls.clear();

    int ends = level.updateEnds;
    h->down(kTipOff);
    EXPECT_TRUE(level.tipActive) << "a touch on tip_off leaves the hint shown";
    EXPECT_EQ(level.updateEnds, ends) << "the frame of that touch has no OnUpdateEnd";
    EXPECT_EQ(h->playing("tap"), 0);
    h->up();

    // Read again, since lifting the finger has run frames that count as well.
    ends = level.updateEnds;
    h->down(kExtraTip);
    EXPECT_FALSE(level.tipActive);
    EXPECT_FALSE(h->shown("Scenario1/tips"));
    EXPECT_EQ(level.updateEnds, ends);
    EXPECT_EQ(h->playing("tap"), 0);
    EXPECT_TRUE(h->shown("Scenario1/extraClue")) << "components still see the touch that closed the hint";
    h->up();
    EXPECT_EQ(level.hooks(), (Hooks{"OnTouchPhaseEnd drag=off", "OnTouchPhaseEnd drag=off"}))
        << "no OnTargetHit for touches the hint took; their ends still arrive";

    h->tap(kOther);
    // Entries 0 and 1 are the ends of the two touches that the hint took, so the first hit stands
    // at index 2.
    EXPECT_EQ(level.hooks().at(2), "OnTargetHit other")
        << "with the hint gone, touches reach the level again";
}

TEST_F(ScenarioMainTest, CompletionSequenceRunsOnceAndReportsAfterOnePointThreeFiveSeconds) {
    TestTapLevel& level = play();
    engine::SceneObject& checkMark = h->at("Scenario1/checkMark");
    // The sequence starts when the finger goes down, and the times below are counted from here.
    h->down(kSolve);
    EXPECT_TRUE(checkMark.activeSelf());
    EXPECT_TRUE(level.checkMarkAnimationStart);
    EXPECT_FALSE(h->shown("UI/btnBack")) << "the level interface goes at once";
    EXPECT_EQ(h->playing("win"), 1);
    h->up();
    h->seconds(0.2f);
    // Falls inside the running sequence. A second one would play the sound again and bring another
    // report, which the two seconds waited at the end would reveal.
    h->tap(kSolve);  // solved again: no second sequence
    EXPECT_EQ(h->playing("win"), 1);

    h->seconds(0.45f);  // 0.7 s after the first solve
    // The mark first grows past its final size, to 2.2, and has settled at 1.8 about 0.2 s later.
    EXPECT_NEAR(checkMark.transform().localScale().x, 2.2f, 0.02f);
    h->seconds(0.2f);
    EXPECT_NEAR(checkMark.transform().localScale().x, 1.8f, 1e-3);
    // The checks at about 1.3 and 1.4 s enclose the report due at 1.35 s.
    h->seconds(0.4f);  // 1.3 s
    EXPECT_EQ(completions(), 0);
    EXPECT_FALSE(h->shown("UI/btnNext"));
    h->seconds(0.1f);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(h->shown("UI/btnNext"));
    h->seconds(2);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(h->player().getProgressIndex(), 1);
}

TEST_F(ScenarioMainTest, WithoutACheckMarkEachCompletionReportsAtOnce) {
    play();
    h->manager().LoadScenario(3, 0);
    h->frames(2);
    h->seconds(1);
    h->tap(kSolve);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(h->shown("UI/btnNext"));
    h->tap(kSolve);
    // Nothing holds back a repeat here: each solve reports immediately, unlike a level with a
    // check mark, where the second solve is swallowed by the running sequence.
    EXPECT_EQ(completions(), 2);
    EXPECT_EQ(h->playing("win"), 0) << "no check mark, no win sound";
    EXPECT_EQ(h->player().getProgressIndex(), 1) << "the second report is a replay";
}

TEST_F(ScenarioMainTest, LevelsWithTheirOwnStepsGetNothingFromTheBase) {
    TestTapLevel& first = play();
    EXPECT_EQ(first.calls.size(), 0u);
    h->manager().LoadScenario(2, 0);
    h->frames(2);
    auto* own = h->find("Scenario2")->getComponent<TestTapLevel>();
    ASSERT_NE(own, nullptr);
    h->seconds(1);
    h->down(kOther);
    EXPECT_EQ(h->playing("tap"), 0);
    h->up();
    h->frames(5);
    // This list was never cleared, so it shows that not even AfterStart was called.
    EXPECT_TRUE(own->calls.empty());
    EXPECT_EQ(own->updateEnds, 0);
}

TEST_F(ScenarioMainTest, FirstFrameSwitchesTheInterfaceOnAndCallsAfterStart) {
    // The helper play() is not used because it waits a second and clears the calls, and this test
    // needs to see the first of them.
    FlowHarness& harness = h.emplace();
    harness.loadFlowScene();
    harness.tapElement("UI/IntroGame/btnPlay");
    harness.frames(1);
    const Hooks hooks = harness.level()->hooks();
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.front(), "AfterStart");
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "AfterStart"), 1);
    EXPECT_TRUE(harness.shown("UI/btnUseTips"));
}

TEST_F(ScenarioMainTest, LeavingDuringTheCompletionSequenceReportsNothing) {
    play();
    h->tap(kSolve);
    // Long enough for the sequence to be running, well before its report at 1.35 s.
    h->seconds(0.5f);
    h->manager().OnBackBtn();  // the back button is hidden by then; the game manager can still be told
    h->frames(1);
    EXPECT_EQ(h->find("Scenario1"), nullptr);
    // Waits past the moment when the report would have come, to show that it went away with the
    // level.
    h->seconds(2);
    EXPECT_EQ(completions(), 0);
    EXPECT_EQ(h->player().getProgressIndex(), 0);
    EXPECT_FALSE(h->shown("UI/btnNext"));
}

TEST_F(ScenarioMainTest, ALevelLeftInTheSameFrameDoesNotReport) {
    TestTapLevel& level = play();
    // No frame runs between leaving and the call below, so the level object can still be called
    // although the game has already left it.
    h->manager().OnBackBtn();
    level.DoCaseCompleted();  // as a delayed call due in the frame the level was left
    EXPECT_EQ(completions(), 0);
    EXPECT_EQ(h->player().getProgressIndex(), 0);
}

TEST_F(ScenarioMainTest, ReportsOfTheBaseHooks) {
    TestTapLevel& level = play();
    level.TargetReached(3);
    level.TargetReachedTwo(1, 2);
    level.DoShakingAction();
    // Both TargetReached and TargetReachedTwo add to this count.
    EXPECT_EQ(h->log().count("==> TargetReached"), 2);
    EXPECT_EQ(h->log().count("ScenarioMain ==> DoShakingAction"), 1);
    // Calls the method through its name as text, the third call to be logged.
    EXPECT_TRUE(level.callOperation("TargetReached", 1)) << "reachable by name too";
    EXPECT_EQ(h->log().count("==> TargetReached"), 3);
}

}  // namespace
}  // namespace game::test
