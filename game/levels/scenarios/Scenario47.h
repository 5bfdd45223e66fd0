#pragma once
// Scenario 47, "Make all OBJ pressed down.": seven push buttons (FishTap, indices 1 to 7) must be
// pressed in one fixed order. Each pressed button stays down; a press out of order raises them all
// again and the order starts over. The seventh right press lifts the glass cup off Tibble's treat.

#include "game/levels/framework/ScenarioMain.h"

#include <vector>

namespace game {

class FishTap;

class Scenario47 : public ScenarioMain {
public:
    static constexpr int codeSize = 7;
    static constexpr float kCupLiftedLocalY = 10.0f;
    static constexpr float kCupLiftSeconds = 2.0f;

    // Fields, in declaration order.
    std::vector<engine::Ref<FishTap>> itemToggles; // the seven buttons
    engine::Ref<engine::SceneObject> cupTop;       // lifted once the order is complete
    std::vector<int> code{1, 2, 3, 4, 5, 6, 7};    // the expected order of button indices
    bool enter = true;                             // presses are taken; cleared for good once solved
    int indexCount = 0;                            // presses matched so far
    bool finalAnimationStart = false;

    // A button with index `indexTag` was pressed.
    void TargetReached(int indexTag) override;

    static void reflect(engine::Reflect<Scenario47>& r);

private:
    void raiseAllButtons();
    void liftCup();
};

} // namespace game
