#pragma once
// MoveToSide24: a MoveToSide without a dead zone whose downward slide squeezes a sprite (`obj`, a
// spring under the object): its height follows the object down while its foot stays at y = -3.4.

#include "game/levels/framework/MoveToSide.h"

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MoveToSide24 : public MoveToSide {
public:
    engine::Ref<engine::SceneObject> obj;  // the stretched sprite

    void changePos(engine::Vec3 touchedPos) override;

    static void reflect(engine::Reflect<MoveToSide24>& r);

private:
    void stretch(float height);
};

}  // namespace game
