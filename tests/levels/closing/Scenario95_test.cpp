// Scenario 95, the matches: the pair is judged half a second after the second removal. The two right
// matches solve the level in either order; any other pair brings every match back and leaves the
// level solvable; a match taken during the half second goes but is not counted. The note on the wall
// is an extra hint bought with keys in the game.

#include "engine/core/SceneObject.h"
#include "game/shared/Player.h"
#include "game/levels/framework/TapItem.h"
#include "game/levels/scenarios/Scenario95.h"
#include "tests/levels/support/LevelsInTheGame.h"

#include <vector>

namespace game::test {
namespace {

constexpr const char* kTop = "stickH12";        // index 2: the top of the arm's first square
constexpr const char* kBottom = "stickH11";     // index 1: its bottom
constexpr const char* kColumnSide = "stickV00"; // index 0
constexpr const char* kFarSide = "stickV31";    // index 0
constexpr float kJustBeforeCheck = Scenario95::kCheckDelaySeconds - 0.1f;

class Scenario95Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        sticks = level.level<Scenario95>();
        ASSERT_TRUE(sticks);
    }
    void take(const char* stick) { level.harness.tap(level.at(std::string("board/") + stick)); }
    [[nodiscard]] bool present(const char* stick) const { return level.shown(std::string("board/") + stick); }
    [[nodiscard]] int sticksShown() const {
        std::vector<TapItem*> all;
        level.find("board")->getComponentsInChildren(all, true);
        int shown = 0;
        for (const TapItem* s : all)
            shown += s->object().activeSelf() ? 1 : 0;
        return shown;
    }

    LevelUnderTest level{"Scenario95"};
    Scenario95* sticks = nullptr;
};

TEST_F(Scenario95Test, TheFigureHasSixteenMatchesAndOnlyTheTwoRightOnesReportOneAndTwo) {
    std::vector<TapItem*> all;
    level.find("board")->getComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), 16u);
    for (const TapItem* s : all) {
        const std::string& name = s->object().name;
        EXPECT_EQ(s->index, name == kBottom ? 1 : name == kTop ? 2 : 0) << name;
    }
}

struct Pair {
    const char* first;
    const char* second;
    bool solves;
};

class Scenario95Pairs : public Scenario95Test, public ::testing::WithParamInterface<Pair> {};

TEST_P(Scenario95Pairs, ThePairIsJudgedHalfASecondAfterTheSecondRemoval) {
    const Pair p = GetParam();
    take(p.first);
    EXPECT_FALSE(present(p.first));
    EXPECT_EQ(sticks->count, 1);
    EXPECT_FALSE(sticks->isMove) << "one removal waits for the next";
    take(p.second);
    EXPECT_EQ(sticksShown(), 14);
    EXPECT_TRUE(sticks->isMove);

    level.harness.seconds(kJustBeforeCheck);
    EXPECT_EQ(sticksShown(), 14) << "nothing is judged before half a second";
    EXPECT_FALSE(level.shown("checkMark"));
    level.harness.seconds(0.2f);
    EXPECT_EQ(level.shown("checkMark"), p.solves);
    EXPECT_EQ(sticksShown(), p.solves ? 14 : 16);
    EXPECT_FALSE(sticks->isMove);
    EXPECT_EQ(sticks->count, p.solves ? 2 : 0);
    level.waitForReport();
    EXPECT_EQ(level.completions(), p.solves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, Scenario95Pairs,
                         ::testing::Values(Pair{kBottom, kTop, true}, Pair{kTop, kBottom, true},
                                           Pair{kBottom, kColumnSide, false}, Pair{kColumnSide, kTop, false},
                                           Pair{kColumnSide, kFarSide, false}),
                         [](const ::testing::TestParamInfo<Pair>& param) {
                             return std::string(param.param.first) + "Then" + param.param.second;
                         });

TEST_F(Scenario95Test, AfterAWrongPairTheRightPairStillSolvesIt) {
    take(kBottom);
    take(kFarSide);
    level.harness.seconds(0.6f);
    ASSERT_EQ(sticksShown(), 16);
    EXPECT_FALSE(sticks->firstStick) << "the flags are cleared with the sticks";
    take(kTop);
    take(kBottom);
    level.harness.seconds(0.6f);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario95Test, AMatchTakenDuringTheWaitGoesUncountedAndReturnsOnlyWithAWrongPair) {
    take(kBottom);
    take(kColumnSide);
    take(kTop); // would have been the right one, but the pair is already being judged
    EXPECT_FALSE(present(kTop));
    EXPECT_EQ(sticks->count, 2);
    EXPECT_FALSE(sticks->secondStick);
    level.harness.seconds(0.6f);
    EXPECT_EQ(sticksShown(), 16);
    EXPECT_FALSE(level.shown("checkMark"));

    take(kBottom);
    take(kTop);
    take(kFarSide);
    level.harness.seconds(0.6f);
    EXPECT_TRUE(level.shown("checkMark"));
    EXPECT_FALSE(present(kFarSide)) << "with the right pair the extra match stays gone";
    EXPECT_EQ(sticksShown(), 13);
}

// The note on the wall in the game: ten keys buy the figure with the two matches crossed out.
class Scenario95InTheGame : public LevelsInTheGame {};

TEST_F(Scenario95InTheGame, TheNoteShowsTheTwoMatchesForTenKeys) {
    constexpr int kOrderIndex = 43;
    openTheGame(kOrderIndex);
    engine::SceneObject* level = start(kOrderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario95");
    const int keys = Player(h.scene()).getKeys();

    play("tap-name extraTip\n");
    EXPECT_TRUE(level->find("extraClue")->activeSelf());
    EXPECT_FALSE(level->find("extraTip")->activeSelf());
    EXPECT_EQ(Player(h.scene()).getKeys(), keys - 10);
    EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
    levelScreenshot(h, "Scenario95", "extra-hint");
}

} // namespace
} // namespace game::test
