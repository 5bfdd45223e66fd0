#pragma once
// Scenario 65, "Make Tibble happy!": a tap on the cow ("65_milk") brings out a glass of milk, and the
// milk brought to Tibble's bowl (any detector index) makes Tibble happy.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario65 : public ScenarioMain {
public:
    static constexpr const char* kMilkSourceName = "65_milk";

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> milk; // hidden at first
    bool milkActive = false;               // never set: every tap on the source shows the milk

    // Any index: the milk reached Tibble.
    void TargetReached(int indexTag) override;
    // "65_milk" shows the milk.
    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scenario65>& r);
};

} // namespace game
