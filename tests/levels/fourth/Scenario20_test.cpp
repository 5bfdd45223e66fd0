// Scenario 20, noughts and crosses against the dog: without the swap every nought loses to the dog's
// fixed answer and the board clears itself 2 s later; with Tibble in the crosses' corner and the dog
// in the noughts' the player's marks are crosses, and each cell's outcome follows its own table. The
// swap takes effect on the first touch after both players stand strictly inside their zones.

#include "game/levels/scenarios/Scenario20.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <set>
#include <string>

namespace game::test {
namespace {

// Cell numbers start at 1 in the object names, so cell 1 is xo_turn_1; a zero-based index would
// address the wrong cell.
std::string cellName(int cell) {
    return "xo_turn_" + std::to_string(cell);
}

class Scenario20Test : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use `game`
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        game = level.level<Scenario20>();
        ASSERT_TRUE(game);
    }
    void tapCell(int cell) { level.play("tap-name " + cellName(cell) + "\n"); }
    // The dog into the noughts' corner, then Tibble into the crosses' corner; both land on the floor
    // (in 1.1 s).
    void swapPlayers() {
        // Each player is dropped by a separate touch, and the dog goes first. When the second
        // touch picks Tibble up he is still outside his zone, so the swap has not happened when
        // this returns; the next touch brings it about.
        level.play("drag-name dogPlayer zoneO 3\nwait 31\ndrag-name catPlayer zoneX 3\nwait 31\n");
    }
    // The two children tell the marks apart by shape, not by who played them: after the swap
    // Tibble's own cross shows on xo_dog_x and the dog's nought on xo_cat_o.
    bool nought(int cell) const { return level.shown(cellName(cell) + "/xo_cat_o"); }
    bool cross(int cell) const { return level.shown(cellName(cell) + "/xo_dog_x"); }
    // Takes `nought` or `cross` as a member pointer and collects the cells where it holds.
    // Comparing whole sets also catches a stray mark in a cell the test did not mention.
    std::set<int> marked(bool (Scenario20Test::*mark)(int) const) const {
        std::set<int> cells;
        for (int cell = 1; cell <= Scenario20::kCellCount; ++cell)
            if ((this->*mark)(cell)) cells.insert(cell);
        return cells;
    }
    std::set<int> noughts() const { return marked(&Scenario20Test::nought); }
    std::set<int> crosses() const { return marked(&Scenario20Test::cross); }
    std::set<int> taken() const {
        std::set<int> cells;
        // The flags are listed in cell order and read at cell - 1, so this array needs at least
        // kCellCount entries. They are the game's own record and can differ from the marks on
        // screen.
        const bool flags[] = {game->firstPos, game->secondPos, game->threePos, game->fourPos};
        for (int cell = 1; cell <= Scenario20::kCellCount; ++cell)
            if (flags[cell - 1]) cells.insert(cell);
        return cells;
    }
    std::set<int> lines() const {
        std::set<int> shown;
        for (int line = 0; line < 3; ++line)
            if (level.shown("lines/line" + std::to_string(line))) shown.insert(line);
        return shown;
    }
    // Clear means the state of a new game: no marks, no line, no cell taken, noughts to play and
    // the swap undone.
    bool boardIsClear() const {
        return noughts().empty() && crosses().empty() && lines().empty() && taken().empty() &&
               game->isOturn && !game->catIsWin;
    }

    LevelUnderTest level{"Scenario20"};
    Scenario20* game = nullptr;
};

struct OrdinaryMove {
    int nought;   // Tibble's nought
    int dogCross; // the dog's answer
    int line;     // the dog's line
};

class Scenario20OrdinaryGame : public Scenario20Test, public ::testing::WithParamInterface<OrdinaryMove> {};

// Runs without the swap. isOturn goes false after the nought although nobody swapped, so that flag
// alone does not show who holds the crosses; catIsWin does.
TEST_P(Scenario20OrdinaryGame, EveryNoughtLosesToTheDogsFixedAnswerAndTheBoardClearsTwoSecondsLater) {
    const OrdinaryMove move = GetParam();
    tapCell(move.nought);
    EXPECT_EQ(noughts(), std::set<int>{move.nought});
    EXPECT_EQ(crosses(), std::set<int>{move.dogCross});
    EXPECT_EQ(lines(), std::set<int>{move.line});
    EXPECT_EQ(taken(), std::set<int>{move.nought}) << "the dog's cell is not marked taken";
    EXPECT_FALSE(game->isOturn);

    // While the dog's line shows, the free cells take no marks.
    for (int cell = 1; cell <= Scenario20::kCellCount; ++cell)
        tapCell(cell);
    EXPECT_EQ(noughts(), std::set<int>{move.nought});
    EXPECT_EQ(crosses(), std::set<int>{move.dogCross});

    // The 0.3 s margin leaves room for time spent on the taps above, so the line is checked before
    // the reset is due. The further 0.4 s brings the wait to kResetSeconds + 0.1 s, just past it.
    level.harness.seconds(Scenario20::kResetSeconds - 0.3f);
    EXPECT_EQ(lines(), std::set<int>{move.line});
    level.harness.seconds(0.4f);
    EXPECT_TRUE(boardIsClear());
    EXPECT_EQ(level.completions(), 0);

    // A new game plays the same way.
    tapCell(move.nought);
    EXPECT_EQ(crosses(), std::set<int>{move.dogCross});
}

INSTANTIATE_TEST_SUITE_P(Scenario20, Scenario20OrdinaryGame,
                         ::testing::Values(OrdinaryMove{1, 2, 0}, OrdinaryMove{2, 1, 1},
                                           OrdinaryMove{3, 2, 0}, OrdinaryMove{4, 2, 0}),
                         [](const ::testing::TestParamInfo<OrdinaryMove>& p) {
                             return "NoughtInCell" + std::to_string(p.param.nought);
                         });

// `taken` is the full set expected after the move, which can hold more than the cell touched.
struct WinningCross {
    int cell;
    std::set<int> taken;
    int line;
};

class Scenario20AfterTheSwap : public Scenario20Test, public ::testing::WithParamInterface<WinningCross> {};

// The tap on the cell is also the first touch after the drop, so one touch must swap the sides
// before it places the mark; in the other order a nought would appear here. catIsWin turns true
// with the swap, so it is the line and the completion that prove the win.
TEST_P(Scenario20AfterTheSwap, ACrossInCellOneTwoOrFourCompletesItsLine) {
    const WinningCross move = GetParam();
    swapPlayers();
    tapCell(move.cell);
    EXPECT_TRUE(game->catIsWin);
    EXPECT_EQ(crosses(), std::set<int>{move.cell});
    EXPECT_TRUE(noughts().empty());
    EXPECT_EQ(taken(), move.taken);
    EXPECT_EQ(lines(), std::set<int>{move.line});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
    EXPECT_TRUE(level.shown("lines/line" + std::to_string(move.line))) << "no reset after Tibble's win";
}

// Cell 2 marks cell 1 as taken too, though no cross shows there. Cell 3 is left out because it
// completes no line by itself; it has a test of its own below.
INSTANTIATE_TEST_SUITE_P(Scenario20, Scenario20AfterTheSwap,
                         ::testing::Values(WinningCross{1, {1}, 1}, WinningCross{2, {1, 2}, 0},
                                           WinningCross{4, {4}, 2}),
                         [](const ::testing::TestParamInfo<WinningCross>& p) {
                             return "CrossInCell" + std::to_string(p.param.cell);
                         });

TEST_F(Scenario20Test, ACrossInCellThreeIsAnsweredByTheDogsNoughtInCellTwoWhichStaysOpenForTheWin) {
    swapPlayers();
    tapCell(3);
    EXPECT_EQ(crosses(), std::set<int>{3});
    EXPECT_EQ(noughts(), std::set<int>{2});
    EXPECT_EQ(taken(), std::set<int>{3});
    EXPECT_FALSE(game->isOturn);
    EXPECT_TRUE(lines().empty());
    // Waiting beyond kResetSeconds shows that the dog's nought starts no reset, unlike the dog's
    // win in the ordinary game.
    level.harness.seconds(Scenario20::kResetSeconds + 0.5f);
    EXPECT_EQ(noughts(), std::set<int>{2}) << "the game goes on: no reset";
    EXPECT_EQ(level.completions(), 0);

    tapCell(2);
    EXPECT_TRUE(nought(2) && cross(2)) << "both marks show in cell 2";
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. Cell
    // 3 stays taken from the first move, and the win in cell 2 adds 1 and 2.
    EXPECT_EQ(taken(), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(lines(), std::set<int>{0});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario20Test, TheSwapTakesEffectOnTheFirstTouchAfterBothPlayersWereDropped) {
    swapPlayers();
    EXPECT_FALSE(game->catIsWin) << "the touch that picked Tibble up tested the old places";
    EXPECT_TRUE(game->isOturn);
    level.play("tap-name catPlayer\n"); // a touch on a player counts too
    EXPECT_TRUE(game->catIsWin);
    EXPECT_FALSE(game->isOturn);
    EXPECT_TRUE(noughts().empty() && crosses().empty());
}

// The swap has to be finished before the reset started by the first tap falls due: the drops take
// about 1.1 s of the 2 s, so the tap on Tibble still finds the dog's win on the board.
TEST_F(Scenario20Test, TheResetAfterTheDogsWinKeepsThePlayersInTheirZonesAndTheNextTouchSwapsAgain) {
    tapCell(1); // the dog wins
    swapPlayers();
    level.play("tap-name catPlayer\n");
    ASSERT_TRUE(game->catIsWin) << "the swap test runs during the dog's win too";
    EXPECT_EQ(noughts(), std::set<int>{1});

    const engine::Vec3 catAt = level.position("catPlayer");
    const engine::Vec3 dogAt = level.position("dogPlayer");
    // Part of the delay has already passed during the drops, so a full kResetSeconds from here
    // surely reaches the reset.
    level.harness.seconds(Scenario20::kResetSeconds);
    EXPECT_TRUE(boardIsClear()) << "the reset takes the crosses back from Tibble";
    EXPECT_EQ(level.position("catPlayer"), catAt);
    EXPECT_EQ(level.position("dogPlayer"), dogAt);

    // The reset cleared catIsWin but left both players in place, so this touch tests the zones
    // again and gives a cross, not a nought.
    tapCell(4);
    EXPECT_TRUE(game->catIsWin);
    EXPECT_EQ(crosses(), std::set<int>{4});
    EXPECT_EQ(lines(), std::set<int>{2});
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario20Test, APlayerCountsInItsZoneOnlyStrictlyInsideTheZonesRectangle) {
    engine::SceneObject* cat = level.find("catPlayer");
    engine::SceneObject* dog = level.find("dogPlayer");
    const engine::Vec3 catZone = level.position("zoneX");
    const engine::Vec3 dogZone = level.position("zoneO");
    constexpr float kHalfWidth = 1.8f, kHalfHeight = 2.5f; // the zones are 3.6 x 5.0
    struct Case {
        engine::Vec2 catOffset, dogOffset;
        bool swaps;
    };
    // Offsets are from the zone centres. At 1.79 and 2.49 a player is still inside; at exactly 1.8
    // or 2.5 it is on the edge and does not count. One player outside is enough to prevent the
    // swap.
    const Case cases[] = {
        {{0, 0}, {0, 0}, true},
        {{kHalfWidth - 0.01f, kHalfHeight - 0.01f}, {-kHalfWidth + 0.01f, -kHalfHeight + 0.01f}, true},
        {{kHalfWidth, 0}, {0, 0}, false},
        {{0, -kHalfHeight}, {0, 0}, false},
        {{0, 0}, {-kHalfWidth, 0}, false},
        {{0, 0}, {0, kHalfHeight + 0.5f}, false},
    };
    for (const Case& c : cases) {
        // Both flags go back to the unswapped state so that a swap from an earlier case cannot
        // pass for this one's result. The check is called directly, with no frames in between, so
        // the players cannot fall from the positions set here.
        game->catIsWin = false;
        game->isOturn = true;
        cat->transform().setPosition(catZone + engine::Vec3{c.catOffset.x, c.catOffset.y, 0});
        dog->transform().setPosition(dogZone + engine::Vec3{c.dogOffset.x, c.dogOffset.y, 0});
        game->CheckCatTurnX();
        EXPECT_EQ(game->catIsWin, c.swaps)
            << c.catOffset.x << "," << c.catOffset.y << " / " << c.dogOffset.x << "," << c.dogOffset.y;
        EXPECT_EQ(game->isOturn, !c.swaps);
    }
    // Each in the other's zone, as at the start: no swap.
    cat->transform().setPosition(dogZone);
    // Both zones are occupied here, but by the wrong players, so a test that only asked whether
    // each zone held somebody would fail.
    dog->transform().setPosition(catZone);
    game->catIsWin = false;
    game->CheckCatTurnX();
    EXPECT_FALSE(game->catIsWin);
}

} // namespace
} // namespace game::test
