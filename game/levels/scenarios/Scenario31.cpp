/*
 * Reads the first touch each frame and passes the hit object's name, or "none" on release, to one
 * selection method. That method stores the matching sandwich and reorders the sprites of all
 * three.
 */
#include "game/levels/scenarios/Scenario31.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/framework/FrameworkTouch.h"

#include <array>

namespace game {

void Scenario31::update() {
    const engine::Touch* touch = firstTouch(scene());
    if (!touch) return;
    if (touch->phase == engine::TouchPhase::Began) {
        engine::log(" Scenario31 - Clicked");
        // A press that hits nothing changes neither the selection nor the order.
        if (const engine::SceneObject* hit = pointerHitObject(scene())) {
            engine::log(hit->name);
            SelectActiveObject(hit->name);
        }
    } else if (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Cancelled) {
        SelectActiveObject("none");
    }
}

void Scenario31::SelectActiveObject(const std::string& name) {
    // The two arrays are parallel: the same index must mean the same sandwich in both.
    const std::array<engine::Ref<engine::SceneObject>*, 3> sandwiches{&buter1, &buter2, &buter3};
    const std::array<const char*, 3> names{"buter1", "buter2", "buter3"};
    for (size_t chosen = 0; chosen < names.size(); ++chosen) {
        if (name != names[chosen]) continue;
        activObject = *sandwiches[chosen];
        // With orders 13, 12, 11 for buter1 to buter3, pressing buter3 gives 12, 11, 13: the
        // pressed one rises and the others keep their relative order.
        changeOrderLayer(activObject.get(), true);
        for (size_t other = 0; other < sandwiches.size(); ++other)
            if (other != chosen) changeOrderLayer(sandwiches[other]->get(), false);
        return;
    }
    // Reached by "none" and by any other unmatched name; the sorting orders stay as the last press
    // left them.
    activObject = {};
}

void Scenario31::changeOrderLayer(engine::SceneObject* sandwich, bool top) {
    engine::SpriteRenderer* sprite = sandwich ? sandwich->getComponent<engine::SpriteRenderer>() : nullptr;
    // An empty reference or an object without a sprite renderer is skipped, so the remaining
    // sandwiches are still reordered.
    if (!sprite) return;
    if (top)
        sprite->sortingOrder = kTopOrder;
    else if (sprite->sortingOrder > kLowestOrder)
        --sprite->sortingOrder;
}

void Scenario31::reflect(engine::Reflect<Scenario31>& r) {
    r.base<ScenarioMain>();
    r.field("buter1", &Scenario31::buter1)
        .field("buter2", &Scenario31::buter2)
        .field("buter3", &Scenario31::buter3)
        .field("activObject", &Scenario31::activObject);
    r.operation("SelectActiveObject", &Scenario31::SelectActiveObject);
}

} // namespace game
