/*
 * Swaps one object for another on the spot while the component's own object stands higher than a
 * set y; the CheckSpecialArea override decides, and DoCheckerAction does the swap.
 */
#include "game/levels/framework/MoveToSideAndCheck.h"

#include "engine/core/SceneObject.h"

namespace game {

void MoveToSideAndCheck::CheckSpecialArea() {
    if (transform().position().y > checkPosTopY) DoCheckerAction();
}

void MoveToSideAndCheck::DoCheckerAction() {
    engine::SceneObject* current = currentObj.get();
    engine::SceneObject* next = newObj.get();
    // With either reference empty nothing changes, so currentObj is not hidden without a
    // replacement.
    if (!current || !next) return;
    // A repeated swap puts newObj back at this position, undoing a move made in between.
    next->transform().setPosition(current->transform().position());
    current->setActive(false);
    next->setActive(true);
}

void MoveToSideAndCheck::reflect(engine::Reflect<MoveToSideAndCheck>& r) {
    r.base<MoveToSide>();
    r.field("checkPosTopY", &MoveToSideAndCheck::checkPosTopY)
        .field("currentObj", &MoveToSideAndCheck::currentObj)
        .field("newObj", &MoveToSideAndCheck::newObj);
    r.operation("DoCheckerAction", &MoveToSideAndCheck::DoCheckerAction);
}

}  // namespace game
