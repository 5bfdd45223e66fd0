#pragma once
// Scenario 139, "Which bag is heavier?": four bags hang on springs; the red one ("139_red") is the
// answer. A wrong bag swells and vanishes; there is no penalty, so the level stays solvable.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class Scenario139 : public ScenarioMain {
public:
    // The three wrong bags: blue (0), green (1), second blue (2).
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;

    // "139_red" solves the level; "139_blue", "139_green" and "139_blue2" are wrong answers 0 to 2.
    void OnTargetHit(const std::string& hitInfoName) override;
    // The wrong bag at `index` of gameObjects swells to 2 and shrinks to nothing.
    void ShowWrongAnswer(int index);

    static void reflect(engine::Reflect<Scenario139>& r);
};

}  // namespace game
