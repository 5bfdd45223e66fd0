#pragma once
// Scenario 88, "Help Tibble catch the mouse.": the mouse in its hole hides at a touch. The fridge
// opened lets out a watermelon, the dishwasher opened lets out a hose; with both open, a finger held
// on the tap ("tapTarget") for 1 s starts the fountain, which throws the mouse out of its hole to
// Tibble: caught. The hose (target index 0) and the watermelon (1) brought to their places only
// change the picture. Until a door is open, the mouse peeks out again after every touch.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario88 : public ScenarioMain {
public:
    static constexpr const char* kTapName = "tapTarget";

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> mouse;
    engine::Ref<engine::SceneObject> newMousePos;             // where the fountain throws the mouse
    engine::Ref<engine::SceneObject> waterMellow;             // the watermelon; comes out of the fridge
    engine::Ref<engine::SceneObject> waterMellowIn;           // the watermelon in its place; hidden
    engine::Ref<engine::SceneObject> hose;                    // comes out of the dishwasher
    engine::Ref<engine::SceneObject> hoseUse;                 // the hose in use; hidden
    engine::Ref<engine::SceneObject> fridgeOpen, fridgeClose; // the fridge's two looks
    engine::Ref<engine::SceneObject> dwClose, dwOpen;         // the dishwasher's two looks
    engine::Ref<engine::SceneObject> waterOnFlor;             // hidden
    engine::Ref<engine::SceneObject> fontain;                 // hidden
    bool tapDone = false;                                     // the hold has been long enough
    bool tapINProccess = false;                               // a hold on the tap is in progress
    float interval = 1;                                       // seconds of hold that start the fountain
    float nextTime = 0;                                       // seconds held so far
    bool firstStep = false;                                   // the dishwasher is open
    bool secondStep = false;                                  // the fridge is open
    bool finalStep = false;                                   // the fountain has started

    // Index 0: the hose is used; index 1: the watermelon is in place.
    void TargetReached(int indexTag) override;
    // The mouse hides; the doors open; the hold on the tap starts once both are open.
    void OnTargetHit(const std::string& hitInfoName) override;
    // The hold ends; before any door is open the mouse peeks out again.
    void OnTouchPhaseEnd() override;
    // Counts the hold; a full second starts the fountain and solves the level.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario88>& r);
};

} // namespace game
