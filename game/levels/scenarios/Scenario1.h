#pragma once
// Scenario 1, "Help Tibble get the sausage.": the player drags the sausage into Tibble's bowl. Half a
// second into the level a pointing hand fades in, jumps from the sausage to the bowl and fades out,
// once per run. The bowl's detector reports index 0; the sausage then shows in the bowl.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario1 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> sousage;       // the sausage lying in the bowl; hidden at first
    engine::Ref<engine::SceneObject> tutorialHand;  // the pointing hand; hidden at first, alpha 0
    engine::Ref<engine::SceneObject> endPosHand;    // where the hand's gesture ends

    // Replaces the base's first-frame step: schedules the tutorial only.
    void start() override;
    // Index 0 (the sausage reached the bowl): the sausage shows in the bowl and the level is solved.
    void TargetReached(int indexTag) override;

    // The hand's one gesture: fade in, jump to endPosHand, fade out.
    void playTutorialAnimation();
    // Shows the sausage in the bowl.
    void UpdateBowl();

    static void reflect(engine::Reflect<Scenario1>& r);
};

}  // namespace game
