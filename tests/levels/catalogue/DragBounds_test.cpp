// Every level's template, one row each: whatever the player drags stays clear of the game's interface.
// The back button, the goal text and the key counter lie above the touch area (x in [-8.5, 8.5],
// y up to 3.6); the hint button reaches down into the top right corner (about y = 2 for x > 7.5), so
// an object that may reach that corner must be kept low enough or far enough left that none of it
// can be parked under the button. The bottom edge has no interface and is the level's own business
// (the sunset level's sun sinks far below the view).

#include "engine/physics/Collider2D.h"
#include "game/levels/framework/TouchDrag.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr float kTouchLeft = -8.5f, kTouchRight = 8.5f, kTouchTop = 3.6f;
constexpr float kHintButtonLeft = 7.5f, kHintButtonBottom = 2.0f;


std::vector<std::string> everyLevelTemplate() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TIBBLE_SCENARIO_TEMPLATES_DIR))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What is wrong with one drag's rectangle, or "" when nothing is.
std::string boundFaults(const TouchDrag& drag) {
    // Half the touched shape (the object's own collider, as it is made), around the object's position.
    engine::Vec2 half{0, 0};
    if (const auto* collider = drag.object().getComponent<engine::Collider2D>())
        half = collider->bounds().size() * 0.5f;
    std::ostringstream faults;
    if (drag.leftX < kTouchLeft) faults << " leftX " << drag.leftX << " < " << kTouchLeft << ";";
    if (drag.rightX > kTouchRight) faults << " rightX " << drag.rightX << " > " << kTouchRight << ";";
    if (drag.topY > kTouchTop) faults << " topY " << drag.topY << " > " << kTouchTop << ";";
    if (drag.rightX + half.x > kHintButtonLeft && drag.topY + half.y > kHintButtonBottom)
        faults << " parks under the hint button at (" << drag.rightX << ", " << drag.topY << "), half size ("
               << half.x << ", " << half.y << ");";
    return faults.str();
}

std::string templateName(const ::testing::TestParamInfo<std::string>& param) {
    return param.param;
}

class DragBounds : public ::testing::TestWithParam<std::string> {};

TEST_P(DragBounds, EveryDraggedObjectStaysClearOfTheInterface) {
    LevelUnderTest level(GetParam());
    ASSERT_TRUE(level.root) << level.error;
    std::vector<TouchDrag*> drags;
    level.root->getComponentsInChildren(drags, /*includeInactive=*/true);
    for (const TouchDrag* drag : drags) {
        const std::string faults = boundFaults(*drag);
        EXPECT_TRUE(faults.empty()) << drag->object().name << ":" << faults;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DragBounds, ::testing::ValuesIn(everyLevelTemplate()), templateName);

} // namespace
} // namespace game::test
