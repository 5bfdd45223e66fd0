/*
 * Spins one object each frame and watches another's position, which unlocks the answer touch.
 */
#include "game/levels/scenarios/Scene64.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

void Scene64::OnUpdateEnd() {
    // The flag is set here and not cleared again: x -6 leaves it false, -5 sets it, and a later
    // return to -6 changes nothing.
    if (const engine::SceneObject* cup = cupMove.get(); cup && cup->transform().position().x >= kCupMovedX)
        isCupMoved = true;
    // Scaled by frame time: 0.05 s turns the part 18 degrees.
    if (engine::SceneObject* part = animObj.get(); part && animObjOn)
        part->transform().rotate({0, 0, kTurnDegreesPerSecond * scene().time().deltaTime});
}

void Scene64::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* answer = hitCup.get();
    if (!answer || hitInfoName != answer->name || !isCupMoved) return;
    animObjOn = false;
    CaseCompleted();
}

void Scene64::reflect(engine::Reflect<Scene64>& r) {
    r.base<ScenarioMain>();
    r.field("animObjOn", &Scene64::animObjOn)
        .field("isCupMoved", &Scene64::isCupMoved)
        .field("cupMove", &Scene64::cupMove)
        .field("animObj", &Scene64::animObj)
        .field("hitCup", &Scene64::hitCup);
}

} // namespace game
