#pragma once
// Scenario 45, "Solve the puzzle.": a picture cut into square pieces, each turned a random number of
// quarter turns. Every tap turns a piece a further quarter turn (FramePiece); at the end of each turn
// the piece calls pieceRotated, and the level is solved once every piece is upright.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class FramePiece;

class Scenario45 : public ScenarioMain {
public:
    std::vector<engine::Ref<FramePiece>> framePieces;  // the pieces of the picture

    // Solves the level when every piece has spin 0.
    void pieceRotated();

    static void reflect(engine::Reflect<Scenario45>& r);
};

}  // namespace game
