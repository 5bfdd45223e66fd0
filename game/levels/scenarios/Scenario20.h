#pragma once
// Scenario 20, "Help Tibble win.": noughts and crosses, Tibble (noughts) against the dog (crosses), on
// a board set so that the dog wins on its next move whatever Tibble plays. The four free cells are
// touched by name ("xo_turn_1" to "xo_turn_4", cell n is entry n - 1 of `turns`); each holds a hidden
// nought ("xo_cat_o") and a hidden cross ("xo_dog_x"). No line is ever looked for on the board: the
// outcome of each move is a fixed table. The way to win is to drag Tibble into the crosses' corner
// (`TriggerZoneCat`) and the dog into the noughts' (`TriggerZoneDog`): from the next touch on, the
// player's marks are crosses, and a cross in cell 1, 2 or 4 wins. Each game the dog wins clears the
// board 2 s later (`resetScenario`); the players stay where they stand.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

class Scenario20 : public ScenarioMain {
public:
    static constexpr int kCellCount = 4;
    static constexpr float kResetSeconds = 2.0f;
    static constexpr const char* kNoughtName = "xo_cat_o";
    static constexpr const char* kCrossName = "xo_dog_x";

    // Fields, in declaration order.
    bool isOturn = true;                                 // the next mark is a nought
    bool catIsWin = false;                               // Tibble plays the crosses now
    std::vector<engine::Ref<engine::SceneObject>> turns; // the four free cells
    std::vector<engine::Ref<engine::SceneObject>> wins;  // three pictures of a completed line
    engine::Ref<engine::SceneObject> dog, cat;           // the two players, dragged by the player
    bool firstPos = false, secondPos = false, threePos = false, fourPos = false; // cells 1 to 4 taken
    engine::Ref<engine::Collider2D> TriggerZoneCat; // where Tibble must stand to play crosses
    engine::Ref<engine::Collider2D> TriggerZoneDog; // where the dog must stand then
    // While a finished game is on show (the dog's line until the reset, Tibble's for good), touches
    // on the cells mark nothing.
    bool boardFrozen = false;

    // Every touched name goes to TurnClicked.
    void OnTargetHit(const std::string& hitInfoName) override;

    // The swap test on every touch, then a mark in a free cell touched by name.
    void TurnClicked(const std::string& name);
    // Both players strictly inside their zones: Tibble plays the crosses from now on.
    void CheckCatTurnX();
    // Draws the next mark in cell 1 to 4 and, when it is the player's, finishes the move.
    void showTurn(int cell);
    // The outcome of the player's mark in `cell`, by the table of the ordinary game or of the swap.
    void finishXOGame(int cell);
    // Clears the board for a new game (called by name 2 s after the dog wins).
    void resetScenario();

    static void reflect(engine::Reflect<Scenario20>& r);

private:
    bool* taken(int cell);
    void setTaken(int cell);
    void setMarkShown(int cell, const char* markName, bool shown);
    void showLine(int line);
};

} // namespace game
