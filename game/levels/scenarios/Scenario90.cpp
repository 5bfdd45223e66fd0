/*
 * A touch on the closed door reveals the hidden items, and target reports put each item in place
 * and raise its flag. OnUpdateEnd completes the level when all four flags are up. Because each
 * item has its own flag instead of a shared count, a repeated report for one item cannot stand in
 * for another.
 */
#include "game/levels/scenarios/Scenario90.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

void putAt(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::SceneObject>& marker) {
    engine::SceneObject* o = object.get();
    const engine::SceneObject* m = marker.get();
    // If the item or the marker is not set nothing moves, but the caller raises its flag all the
    // same.
    if (o && m) o->transform().setPosition(m->transform().position());
}

} // namespace

void Scenario90::OnTargetHit(const std::string& hitInfoName) {
    // The door reference is tested before its name is read. doorClose is lowered by the first hit,
    // so later ones return here.
    if (!door || hitInfoName != door->name || !doorClose) return;
    doorClose = false;
    setShown(door, false);
    setShown(doorOpen, true);
    setShown(egg1, true);
    setShown(egg2, true);
    setShown(oliv2, true);
}

void Scenario90::TargetReached(int indexTag) {
    // An egg and an olive share each marker, so the later one lands at the same position as the
    // earlier. Index 2 has no case and changes nothing.
    switch (indexTag) {
    case 0:
        putAt(egg2, posLeft);
        egg2Active = true;
        break;
    case 1:
        putAt(egg1, posRight);
        egg1Active = true;
        break;
    case 3:
        putAt(oliv1, posRight);
        oliv1Active = true;
        break;
    case 4:
        putAt(oliv2, posLeft);
        oliv2Active = true;
        break;
    default:
        break;
    }
}

void Scenario90::OnUpdateEnd() {
    if (caseDone || !(egg1Active && egg2Active && oliv1Active && oliv2Active)) return;
    // The four flags stay up, so without caseDone the level would be completed again on every
    // following frame.
    caseDone = true;
    CaseCompleted();
}

void Scenario90::reflect(engine::Reflect<Scenario90>& r) {
    r.base<ScenarioMain>();
    r.field("door", &Scenario90::door)
        .field("doorOpen", &Scenario90::doorOpen)
        .field("egg1", &Scenario90::egg1)
        .field("egg2", &Scenario90::egg2)
        .field("oliv2", &Scenario90::oliv2)
        .field("oliv1", &Scenario90::oliv1)
        .field("posLeft", &Scenario90::posLeft)
        .field("posRight", &Scenario90::posRight)
        .field("doorClose", &Scenario90::doorClose)
        .field("egg1Active", &Scenario90::egg1Active)
        .field("egg2Active", &Scenario90::egg2Active)
        .field("oliv1Active", &Scenario90::oliv1Active)
        .field("oliv2Active", &Scenario90::oliv2Active)
        .field("caseDone", &Scenario90::caseDone);
}

} // namespace game
