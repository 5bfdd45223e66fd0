#pragma once
// TapItem: an item collected by a tap. A tap on its object (or on any object of the same name)
// hides it and reports TargetReached(index) to the level; ResetObject shows it again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ScenarioMain;

class TapItem : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;
    int index = 0;

    void update() override;

    // Hides its object, then reports TargetReached(index).
    void OnTargetTap();
    // Shows its object again.
    void ResetObject();

    static void reflect(engine::Reflect<TapItem>& r);
};

}  // namespace game
