/*
 * Checks where a grid layout puts its children and how large it makes them, by comparing cell
 * centres in screen pixels with positions worked out by hand. The fixture builds the canvas, the
 * grid and its cells; a test then changes the layout's fields and calls centres(), which runs the
 * layout pass and reads the cells back. Changes therefore have to come before centres(). The
 * column count is the exception: it is asked of the layout directly, with no pass.
 */
#include "engine/ui/GridLayout.h"

#include "engine/ui/CanvasWalk.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Placement;

// A 400 x 300 grid centred on the screen (its top-left corner at (760, 690)), cells 100 x 50 with
// spacing 10 x 20, three columns, five children.
class GridLayoutTest : public test::UiTest {
protected:
    SceneObject* grid = nullptr;
    GridLayout* layout = nullptr;
    std::vector<SceneObject*> cells;

    void SetUp() override {
        SceneObject& root = canvas("Canvas");
        grid = &element(root, "grid", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        layout = &grid->addComponent<GridLayout>();
        layout->cellSize = {100, 50};
        layout->spacing = {10, 20};
        layout->columns = 3;
        // The cells start at 30 x 30, unlike cellSize, so a cell the layout failed to size would
        // show.
        for (int i = 0; i < 5; ++i) cells.push_back(&element(*grid, "cell" + std::to_string(i), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 30}}));
    }

    // Cell centres in screen pixels, after a layout pass.
    std::vector<Vec2> centres() {
        layoutCanvases(scene);
        std::vector<Vec2> out;
        for (SceneObject* cell : cells) {
            // Hidden cells are left out, so an index into the result is a cell number only while
            // all cells are active.
            if (cell->activeSelf()) out.push_back(cell->getComponent<RectTransform>()->worldCenter().xy());
        }
        return out;
    }
};

// Column and row centres measured from the grid's top-left corner (760, 690).
constexpr float kCol[] = {760 + 50, 760 + 160, 760 + 270};
constexpr float kRow[] = {690 - 25, 690 - 95};

struct CornerCase {
    GridCorner corner;
    std::vector<Vec2> expected;
};

class Corners : public GridLayoutTest, public testing::WithParamInterface<CornerCase> {};

// The start corner changes the order within the 320 x 120 block, not the block's place at the
// grid's top left. From LowerRight, cell 0 takes column 2 of the lower row, and the two left over,
// cells 3 and 4, take columns 2 and 1 of the upper row.
TEST_P(Corners, FillRowsFromTheStartCorner) {
    layout->startCorner = GetParam().corner;
    const std::vector<Vec2> got = centres();
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, GetParam().expected[i].x, 1e-3f) << "cell " << i;
        EXPECT_NEAR(got[i].y, GetParam().expected[i].y, 1e-3f) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Corners,
    testing::Values(
        CornerCase{GridCorner::UpperLeft,
                   {{kCol[0], kRow[0]}, {kCol[1], kRow[0]}, {kCol[2], kRow[0]}, {kCol[0], kRow[1]}, {kCol[1], kRow[1]}}},
        CornerCase{GridCorner::UpperRight,
                   {{kCol[2], kRow[0]}, {kCol[1], kRow[0]}, {kCol[0], kRow[0]}, {kCol[2], kRow[1]}, {kCol[1], kRow[1]}}},
        CornerCase{GridCorner::LowerLeft,
                   {{kCol[0], kRow[1]}, {kCol[1], kRow[1]}, {kCol[2], kRow[1]}, {kCol[0], kRow[0]}, {kCol[1], kRow[0]}}},
        CornerCase{GridCorner::LowerRight,
                   {{kCol[2], kRow[1]}, {kCol[1], kRow[1]}, {kCol[0], kRow[1]}, {kCol[2], kRow[0]}, {kCol[1], kRow[0]}}}));

TEST_F(GridLayoutTest, SizesEveryCellAndSkipsInactiveChildren) {
    cells[1]->setActive(false);
    const std::vector<Vec2> got = centres();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[1].x, kCol[1], 1e-3f) << "cell 2 takes the place of the hidden cell 1";
    EXPECT_NEAR(got[3].x, kCol[0], 1e-3f);
    EXPECT_NEAR(got[3].y, kRow[1], 1e-3f);
    EXPECT_EQ(cells[0]->getComponent<RectTransform>()->size(), (Vec2{100, 50}));
}

TEST_F(GridLayoutTest, FitsAsManyColumnsAsTheWidthHoldsWhenNoneAreSet) {
    layout->columns = 0;
    EXPECT_EQ(layout->columnCount(5), 3) << "three 100-wide cells with 10 between fit in 400, four do not";
    // Padding comes off both sides: 400 - 2 * 60 leaves 280, which holds two cells (210) but not
    // three (320).
    layout->padding = {60, 0};
    EXPECT_EQ(layout->columnCount(5), 2);
    // The count is capped by the number of children.
    EXPECT_EQ(layout->columnCount(1), 1);
}

TEST_F(GridLayoutTest, AlignsTheBlockInsideTheRectangle) {
    layout->horizontalAlignment = HorizontalAlignment::Center;
    layout->verticalAlignment = VerticalAlignment::Bottom;
    layout->padding = {0, 10};
    const std::vector<Vec2> got = centres();
    // The block is 320 x 120: centred across the 400, resting 10 above the bottom edge (390).
    EXPECT_NEAR(got[0].x, 760 + 40 + 50, 1e-3f);
    EXPECT_NEAR(got[0].y, 390 + 10 + 120 - 25, 1e-3f);
    EXPECT_NEAR(got[4].y, 390 + 10 + 25, 1e-3f);
}

TEST_F(GridLayoutTest, TheLevelListLayoutOfFortyNineButtons) {
    for (int i = 5; i < 49; ++i) cells.push_back(&element(*grid, "cell" + std::to_string(i)));
    // Centred on the screen, 1600 x 900 puts the top-left corner at (160, 990). Ten columns need
    // 10 * 140 + 9 * 20 = 1580 and so fit.
    grid->getComponent<RectTransform>()->sizeDelta = {1600, 900};
    layout->columns = 10;
    layout->cellSize = {140, 140};
    layout->spacing = {20, 20};
    const std::vector<Vec2> got = centres();
    ASSERT_EQ(got.size(), 49u);
    // Button 12 (index 11) sits in the second row, second column; the coming-soon button (48) last.
    EXPECT_NEAR(got[11].x, 160 + 70 + 160, 1e-3f);
    EXPECT_NEAR(got[11].y, 990 - 70 - 160, 1e-3f);
    // Index 48 is 4 * 10 + 8, so row 4 and column 8, at a step of 140 + 20 = 160.
    EXPECT_NEAR(got[48].x, 160 + 70 + 8 * 160, 1e-3f);
    EXPECT_NEAR(got[48].y, 990 - 70 - 4 * 160, 1e-3f);
}

}  // namespace
}  // namespace engine
