#pragma once
// MiceStay: a hand that waves about its own position at 30 degrees a second between about -11.5 and
// +11.5 degrees (where the z of its world rotation quaternion passes -0.1 and 0.1).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MiceStay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hand;
    bool shakeHand = true;   // the hand waves
    bool goForward = true;   // turning counter-clockwise

    void update() override;

    static void reflect(engine::Reflect<MiceStay>& r);
};

}  // namespace game
