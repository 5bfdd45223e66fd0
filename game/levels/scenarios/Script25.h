#pragma once
// Scenario 25, "Find the cat.": Tibble hides somewhere in the room, and only the touch area over
// what shows of him ("tap1") finds him. Any other touch does nothing; a second touch on him after
// he was found does nothing either.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Script25 : public ScenarioMain {
public:
    static constexpr const char* tag1 = "tap1"; // name of the touch area over the hidden cat

    bool stepOne = false; // the cat has been found

    // Passes the touched name on to StepClicked.
    void OnTargetHit(const std::string& hitInfoName) override;
    // "tap1" solves the level, once.
    void StepClicked(const std::string& name) override;

    static void reflect(engine::Reflect<Script25>& r);
};

} // namespace game
