/*
 * A drag is decided once, when the first touch begins, and the flag then holds until that touch
 * ends or is cancelled, so a finger that outruns the object does not drop it. The goal works from
 * trigger entries instead, matching the entering object by name and counting in the key-value
 * store when the scene has one.
 */
#include "app/showcase/ShowcaseComponents.h"

#include "app/showcase/ShowcasePanel.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/KeyValueStore.h"

namespace showcase {

using namespace engine;

void ShowcaseDrag::update() {
    Input* input = scene().system<Input>();
    Camera* camera = scene().mainCamera();
    if (!input || !camera || input->touchCount() == 0) return;
    const Touch& touch = input->touch(0);
    switch (touch.phase) {
        case TouchPhase::Began: dragging_ = pointerHit(scene()) == &object(); break;
        case TouchPhase::Moved:
            if (dragging_) {
                // Only x and y come from the finger; z is kept so that dragging does not change
                // the object's depth.
                Vec3 at = camera->screenToWorld(touch.position);
                transform().setPosition({at.x, at.y, transform().position().z});
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: dragging_ = false; break;
        case TouchPhase::Stationary: break;
    }
}

void ShowcaseDrag::reflect(Reflect<ShowcaseDrag>&) {}

void ShowcaseGoal::onTriggerEnter(Collider2D& other) {
    if (other.object().name != acceptName) return;
    KeyValueStore* store = scene().system<KeyValueStore>();
    // The new count includes this entry: a stored 4 becomes 5. Without a store the log reads 1 on
    // each entry.
    int goals = store ? store->getInt(storeKey) + 1 : 1;
    if (store) store->setInt(storeKey, goals);
    log("SHOWCASE: ", acceptName, " reached ", object().name, " (", goals, ")");
    if (ParticleSystem* celebration = burst.get()) celebration->play();
}

void ShowcaseGoal::reflect(Reflect<ShowcaseGoal>& r) {
    r.field("acceptName", &ShowcaseGoal::acceptName)
        .field("storeKey", &ShowcaseGoal::storeKey)
        .field("burst", &ShowcaseGoal::burst);
}

void registerShowcaseComponents() {
    // The static's initialiser runs on the first call only, so later calls add nothing to the
    // registry.
    static const bool registered = [] {
        auto& registry = ComponentRegistry::global();
        registry.add<ShowcaseDrag>("ShowcaseDrag");
        registry.add<ShowcaseGoal>("ShowcaseGoal");
        registry.add<ShowcasePanel>("ShowcasePanel");
        return true;
    }();
    (void)registered;
}

}  // namespace showcase
