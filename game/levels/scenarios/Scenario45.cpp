/*
 * Checks the whole picture afresh at each call and keeps no count of upright pieces.
 */
#include "game/levels/scenarios/Scenario45.h"

#include "game/levels/framework/FramePiece.h"

#include <algorithm>

namespace game {

void Scenario45::pieceRotated() {
    // Empty references count as upright, so a gap in the list does not block the solution.
    const bool allUpright =
        std::all_of(framePieces.begin(), framePieces.end(),
                    [](const engine::Ref<FramePiece>& piece) { return !piece || piece->getSpin() == 0; });
    if (allUpright) CaseCompleted();
}

void Scenario45::reflect(engine::Reflect<Scenario45>& r) {
    r.base<ScenarioMain>();
    r.field("framePieces", &Scenario45::framePieces);
    r.operation("pieceRotated", &Scenario45::pieceRotated);
}

}  // namespace game
