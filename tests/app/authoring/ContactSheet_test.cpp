// The contact sheet: the catalogue in its order, one cell per level, with the debug view in every
// cell when asked for.

#include "app/authoring/ContactSheet.h"
#include "engine/content/Resources.h"
#include "engine/render/Image.h"
#include "game/core/Catalogue.h"
#include "tests/e2e/BinaryRun.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace app::test {
namespace {

// The play order comes first exactly as given, then the remaining numbered scenarios in ascending
// order: 9, 1, 54 stay in front and 302, 2, 29 from the template list become 2, 29, 302.
// Prefabs/Tip and Scenarios/BoxMilk carry no scenario number and are left out.
TEST(ContactSheetLevels, ArePlayOrderThenTheOtherScenariosByNumber) {
    const std::vector<int> order{9, 1, 54};
    const std::vector<std::string> templates{
        "Prefabs/Tip",          "Scenarios/Scenario1", "Scenarios/Scenario302", "Scenarios/Scenario2",
        "Scenarios/Scenario54", "Scenarios/Scenario9", "Scenarios/BoxMilk",     "Scenarios/Scenario29"};
    EXPECT_EQ(contactSheetLevels(order, templates), (std::vector<int>{9, 1, 54, 2, 29, 302}));
    // Scenario 1 is the second entry of the order, counted from one. Scenario 29 is not in the
    // order, so its caption has a word in place of the position.
    EXPECT_EQ(contactSheetCaption(order, 1), "2: Scenario 1");
    EXPECT_EQ(contactSheetCaption(order, 29), "outside: Scenario 29");
}

// Checks the same rules on the game's real content, where the expected list is not written out:
// the play order as prefix, a sorted rest, no duplicates, and a template behind each number.
TEST(ContactSheetLevels, OfTheGameHoldEveryScenarioTemplateOnce) {
    engine::ContentLoader loader;
    engine::Resources resources(TIBBLE_CONTENT_DIR, loader);
    const std::vector<int>& order = game::defaultPlayOrder();
    const std::vector<int> levels = contactSheetLevels(order, resources.allTemplates());
    // Fatal, because std::equal below reads order.size() elements from levels, and the iterator
    // for the sorted part would pass the end of a shorter list.
    ASSERT_GE(levels.size(), order.size());
    EXPECT_TRUE(std::equal(order.begin(), order.end(), levels.begin()));
    EXPECT_TRUE(std::is_sorted(levels.begin() + static_cast<long>(order.size()), levels.end()));
    for (int level : levels) {
        EXPECT_EQ(std::count(levels.begin(), levels.end(), level), 1) << level;
        EXPECT_TRUE(resources.exists(game::scenarioTemplatePath(level))) << level;
    }
}

// Pixels of a cell that differ from `other` (another sheet) or, without one, from the sheet's
// background.
int differing(const engine::Image& sheet, const engine::Image* other, const ContactSheetLayout& layout,
              int cell) {
    // Cells fill rows from left to right with a gap before each one. With 4 columns, for example,
    // cell 5 would be in column 1 of row 1, one cell and two gaps from the left edge and from the
    // top.
    const int left = layout.gap + (cell % layout.columns) * (layout.cellWidth + layout.gap);
    const int top = layout.gap + (cell / layout.columns) * (layout.cellHeight + layout.gap);
    // Has to equal the colour the sheet is cleared with, or bare cells would count as filled.
    const uint8_t background[3] = {24, 24, 30};
    int count = 0;
    for (int y = top; y < top + layout.cellHeight; ++y)
        for (int x = left; x < left + layout.cellWidth; ++x) {
            // Four bytes per pixel, of which the first three are compared and alpha is ignored.
            // The same offset is used in both images, so they must have equal sizes.
            const size_t i = (static_cast<size_t>(y) * sheet.width + x) * 4;
            const uint8_t* base = other ? &other->rgba[i] : background;
            if (!std::equal(base, base + 3, &sheet.rgba[i])) ++count;
        }
    return count;
}

TEST(ContactSheetRun, HoldsOneCellPerLevelAndTheDebugViewInEach) {
    e2e::TempDir dir("sheet");
    const std::string plainFile = (dir.path / "plain.png").string(),
                      debugFile = (dir.path / "debug.png").string();
    // The sheets come from running the program itself, so each exit code is checked before its
    // file is read, and the program's output is shown on failure.
    e2e::RunResult plainRun = e2e::runBinary("", {"--contact-sheet", plainFile});
    ASSERT_EQ(plainRun.exitCode, 0) << plainRun.output;
    e2e::RunResult debugRun = e2e::runBinary("", {"--contact-sheet", debugFile, "--debug-draw"});
    ASSERT_EQ(debugRun.exitCode, 0) << debugRun.output;

    engine::ContentLoader loader;
    engine::Resources resources(TIBBLE_CONTENT_DIR, loader);
    const int levels =
        static_cast<int>(contactSheetLevels(game::defaultPlayOrder(), resources.allTemplates()).size());
    engine::Image plain, debug;
    ASSERT_TRUE(engine::loadImage(plainFile, plain));
    ASSERT_TRUE(engine::loadImage(debugFile, debug));
    const ContactSheetLayout layout;
    EXPECT_EQ(plain.width, layout.width());
    EXPECT_EQ(plain.height, layout.height(levels));
    // Fatal, unlike the size checks above: differing would read outside a debug sheet smaller than
    // the plain one.
    ASSERT_EQ(debug.width, plain.width);
    ASSERT_EQ(debug.height, plain.height);
    const int cellPixels = layout.cellWidth * layout.cellHeight;
    for (int cell = 0; cell < levels; ++cell) {
        // More than half of the pixels must differ from the background, so an empty cell fails.
        // For the debug view a single changed pixel is enough, since it may add only a few lines.
        EXPECT_GT(differing(plain, nullptr, layout, cell), cellPixels / 2)
            << "cell " << cell << " holds a level";
        EXPECT_GT(differing(debug, &plain, layout, cell), 0) << "cell " << cell << " shows the debug view";
    }
}

} // namespace
} // namespace app::test
