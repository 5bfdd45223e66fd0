/*
 * Sorts trigger contacts by the other body's tag: mainTarget is tried first, then "obstacle", and
 * other tags are ignored. isTagged gates the whole handler, so after an arrival obstacle contacts
 * do nothing either until ResetTriger clears it. The level and the drag are looked up through
 * their references at each contact, and an empty reference skips only its own step.
 */
#include "game/levels/framework/CollisionDetectionObj.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/framework/TouchDrag.h"

namespace game {

void CollisionDetectionObj::onTriggerEnter(engine::Collider2D& other) {
    if (isTagged) return;
    const std::string& tag = other.object().tag;
    if (tag == mainTarget) {
        // The level hears of it before the latch is set: a ResetTriger from inside the hook is undone.
        if (ScenarioMain* level = activeScenario.get()) level->TargetReached(indexTag);
        // Set even when no level is assigned, so an arrival without a receiver still uses up the
        // latch.
        isTagged = true;
        if (deactivateAfterReachedTarget)
            if (TouchDrag* drag = touchDrag.get()) drag->StopAllAction();
        if (hideAfterReachedTarget) object().setActive(false);
    } else if (tag == "obstacle") {
        // isTagged stays false here, so the target can still be reached after an obstacle contact.
        if (TouchDrag* drag = touchDrag.get()) drag->StopDragAction();
    }
}

void CollisionDetectionObj::ResetTriger() { isTagged = false; }

void CollisionDetectionObj::reflect(engine::Reflect<CollisionDetectionObj>& r) {
    r.field("activeScenario", &CollisionDetectionObj::activeScenario)
        .field("touchDrag", &CollisionDetectionObj::touchDrag)
        .field("deactivateAfterReachedTarget", &CollisionDetectionObj::deactivateAfterReachedTarget)
        .field("hideAfterReachedTarget", &CollisionDetectionObj::hideAfterReachedTarget)
        .field("mainTarget", &CollisionDetectionObj::mainTarget)
        .field("indexTag", &CollisionDetectionObj::indexTag)
        .field("isTagged", &CollisionDetectionObj::isTagged);
    r.operation("ResetTriger", &CollisionDetectionObj::ResetTriger);
}

}  // namespace game
