#pragma once
// Scenario 50, "Find all objects.": ten things are hidden about the room, and the bar along the floor
// shows what to look for. A touch on one of them ticks its picture in the bar. Tibble sits on the
// tenth, the sausage: it shows once Tibble has been slid aside (world x 7 or more). The tenth find
// solves the level; a touch on anything else, or on a thing found before, changes nothing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario50 : public ScenarioMain {
public:
    static constexpr int kObjectCount = 10;
    static constexpr float kCatMovedX = 7.0f;

    // Fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> trigers;    // the ten touch areas to find
    std::vector<engine::Ref<engine::SceneObject>> checkMarks; // one per touch area; hidden at first
    engine::Ref<engine::SceneObject> sausage;                 // hidden at first
    engine::Ref<engine::SceneObject> catObj;                  // slid aside by the player
    std::vector<bool> selected = std::vector<bool>(kObjectCount, false);
    int selectedItems = 0;
    bool checking = false;
    bool isCatMoved = false;
    bool passed = false;

    // Passes the touched name on to StepClicked.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Ticks every not yet found touch area of that name; the tenth find solves the level.
    void StepClicked(const std::string& name) override;
    // Shows the sausage once Tibble has been moved aside; solves the level once all are found.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario50>& r);
};

} // namespace game
