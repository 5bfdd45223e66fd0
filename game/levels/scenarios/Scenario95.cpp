/*
 * Two target reports make one attempt, judged after a short delay. TargetReached counts them and
 * notes which stick arrived; the second one schedules DoFinalCheck, which completes the level or
 * resets the sticks and the tally for a new attempt.
 */
#include "game/levels/scenarios/Scenario95.h"

#include "engine/core/SceneObject.h"
#include "game/levels/framework/TapItem.h"

#include <vector>

namespace game {

void Scenario95::TargetReached(int indexTag) {
    if (isMove) return;
    isMove = true;
    ++count;
    if (indexTag == 2) secondStick = true;
    if (indexTag == 1) firstStick = true;
    // The first report unlocks at once. After the second, isMove stays set until DoFinalCheck
    // clears it, so a report during the delay is not counted.
    if (count > 1)
        invoke("DoFinalCheck", kCheckDelaySeconds);
    else
        isMove = false;
}

void Scenario95::DoFinalCheck() {
    if (count > 1) {
        // Index 1 reported twice gives a count of 2 with secondStick still false, so the attempt
        // fails and the board is reset.
        if (firstStick && secondStick) {
            CaseCompleted();
        } else {
            if (const engine::SceneObject* board = parentBoard.get()) {
                std::vector<TapItem*> sticks;
                board->getComponentsInChildren(sticks, true);
                for (TapItem* stick : sticks)
                    stick->ResetObject();
            }
            firstStick = false;
            secondStick = false;
            count = 0;
        }
    }
    isMove = false;
}

void Scenario95::reflect(engine::Reflect<Scenario95>& r) {
    r.base<ScenarioMain>();
    r.field("parentBoard", &Scenario95::parentBoard)
        .field("count", &Scenario95::count)
        .field("firstStick", &Scenario95::firstStick)
        .field("secondStick", &Scenario95::secondStick)
        .field("isMove", &Scenario95::isMove);
    r.operation("DoFinalCheck", &Scenario95::DoFinalCheck);
}

} // namespace game
