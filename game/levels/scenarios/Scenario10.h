#pragma once
// Scenario 10, "Stop the mice!": a mouse runs to and fro and a part spins, one turn a second. The
// button is under a towel: once the towel has been moved to x -3 or further right (remembered for
// good), pressing the button stops the mouse and the spinning part and changes the cat's look.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class MouseRun;

class Scenario10 : public ScenarioMain {
public:
    static constexpr float kTowelMovedX = -3.0f;
    static constexpr float kTurnDegreesPerSecond = 360.0f;

    // Fields, in declaration order.
    bool animObjOn = true;
    bool isTowelMoved = false;
    engine::Ref<engine::SceneObject> towel;     // moved by the player
    engine::Ref<engine::SceneObject> offButton; // optional; hidden when the button is pressed
    engine::Ref<engine::SceneObject> animObj;   // the spinning part
    engine::Ref<engine::SceneObject> wbutton;   // the button
    engine::Ref<MouseRun> mouseRun;             // the running mouse
    engine::Ref<engine::SceneObject> catOn;     // the cat's look once the mice are stopped
    engine::Ref<engine::SceneObject> catOff;    // the cat's look before

    // Notes the towel's move and spins the part.
    void OnUpdateEnd() override;
    // The button solves the level once the towel has moved.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Leaving the level stops the mouse.
    void DestroyScenario() override;
    // The line the rules test.
    void declareDebugMarks(engine::DebugShapes& marks) const override;

    static void reflect(engine::Reflect<Scenario10>& r);
};

} // namespace game
