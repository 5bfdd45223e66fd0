#pragma once
// MoveToSideAndCheck: a MoveToSide that swaps one object for another (newObj takes currentObj's
// place) every frame while its object is above checkPosTopY.

#include "game/levels/framework/MoveToSide.h"

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MoveToSideAndCheck : public MoveToSide {
public:
    float checkPosTopY = 0;                       // the height that triggers the swap
    engine::Ref<engine::SceneObject> currentObj;  // hidden by the swap
    engine::Ref<engine::SceneObject> newObj;      // shown in its place

    void CheckSpecialArea() override;
    // Moves newObj to currentObj's world position, hides currentObj, shows newObj.
    void DoCheckerAction();

    static void reflect(engine::Reflect<MoveToSideAndCheck>& r);
};

}  // namespace game
