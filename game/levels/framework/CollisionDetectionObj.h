#pragma once
// CollisionDetectionObj: a trigger that reports the arrival of the body tagged `mainTarget` to the
// level once (TargetReached with indexTag) until ResetTriger, and can freeze the dragged object or
// hide itself on arrival. A body tagged "obstacle" ends the current drag instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class ScenarioMain;
class TouchDrag;

class CollisionDetectionObj : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<ScenarioMain> activeScenario;  // receiver of TargetReached
    engine::Ref<TouchDrag> touchDrag;          // the drag to stop
    bool deactivateAfterReachedTarget = false; // on arrival: StopAllAction of touchDrag
    bool hideAfterReachedTarget = false;       // on arrival: deactivate the detector's own object
    std::string mainTarget = "mainAim";        // tag of the target body
    int indexTag = 0;                          // passed to TargetReached
    bool isTagged = false;                     // latch: the arrival has been reported

    void onTriggerEnter(engine::Collider2D& other) override;

    // Re-arms the detector: the next arrival is reported again.
    void ResetTriger();

    static void reflect(engine::Reflect<CollisionDetectionObj>& r);
};

}  // namespace game
