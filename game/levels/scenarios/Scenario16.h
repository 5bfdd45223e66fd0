#pragma once
// Scenario 16, "Help Tibble drink the milk.": the milk stands too low in a tall glass for Tibble to
// reach. Every stone dropped into the glass (any detector index) raises the milk by a seventh of the
// way, in 1 s; the seventh stone brings it up to the rim and solves the level.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario16 : public ScenarioMain {
public:
    static constexpr float minValue = -1.85f;              // the milk's local y with no stone
    static constexpr float maxValue = -0.18f;              // its local y with seven stones
    static constexpr float difValue = minValue - maxValue; // -1.67
    static constexpr int kStonesToFill = 7;
    static constexpr float kRiseSeconds = 1.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> milkObg; // the milk, moved along its local y
    int stoneCount = 0;

    // Any index: a stone has reached the glass.
    void TargetReached(int indexTag) override;
    // Moves the milk to the height of the stones dropped so far.
    void UpdateMilk();
    // The milk's local y for a number of stones.
    [[nodiscard]] static float milkHeight(int stones);

    static void reflect(engine::Reflect<Scenario16>& r);
};

} // namespace game
