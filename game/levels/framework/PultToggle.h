#pragma once
// PultToggle: a toggle switch. Every tap on its object flips `on` and `off` and reports
// TargetReached(index); PlayResetAnimation flips them back without a report.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class ScenarioMain;

class PultToggle : public engine::Component {
public:
    engine::Ref<ScenarioMain> activeScenario;
    engine::Ref<engine::SceneObject> on;
    engine::Ref<engine::SceneObject> off;
    int index = 0;

    void update() override;

    // Flips `on`, then `off`, then reports TargetReached(index).
    void OnTargetTap();
    // Flips both again, without a report.
    void PlayResetAnimation();

    static void reflect(engine::Reflect<PultToggle>& r);

private:
    void flip();
};

}  // namespace game
