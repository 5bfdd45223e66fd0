#pragma once
// FishTap: a one-shot switch. The first tap on its object swaps `on` for `off` and reports
// TargetReached(index); later taps do nothing until PlayResetAnimation re-arms it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class ScenarioMain;

class FishTap : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;
    engine::Ref<engine::SceneObject> on;   // shown before the tap
    engine::Ref<engine::SceneObject> off;  // shown after the tap
    int index = 0;
    bool tap = false;                      // latch: the switch has been tapped

    void update() override;

    // Unless already tapped: latches, shows `off` instead of `on`, reports TargetReached(index).
    void OnTargetTap();
    // Shows `on` again and re-arms the switch.
    void PlayResetAnimation();

    static void reflect(engine::Reflect<FishTap>& r);
};

}  // namespace game
