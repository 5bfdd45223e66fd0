#pragma once
// MoveToSide24: a MoveToSide without a dead zone whose downward slide stretches a sprite (`obj`)
// below the object and keeps its top edge in place.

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
