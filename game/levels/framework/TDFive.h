#pragma once
// TDFive: the drag component of the hole-filling level. It behaves exactly as TouchDrag and, when a
// touch begins on its object, tells the level the name of the object being dragged through the
// level's operation "SetActiveHole" (text). The level is any ScenarioMain that registers that
// operation, so the framework does not depend on the level's class.

#include "game/levels/framework/TouchDrag.h"

namespace game {

class ScenarioMain;

class TDFive : public TouchDrag {
public:
    engine::Ref<ScenarioMain> scenario5;  // the level that keeps the active hole

    static void reflect(engine::Reflect<TDFive>& r);

protected:
    void onDragBegan() override;
};

}  // namespace game
