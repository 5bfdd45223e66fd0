#pragma once
// Scene 64, "Which of the cups will fill up the fastest?": a part spins, one turn a second. Once the
// player has moved the big cup to x -5 or further right (remembered for good), the answer cup solves
// the level and the part stops; before that, and for every other cup, a touch does nothing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scene64 : public ScenarioMain {
public:
    static constexpr float kCupMovedX = -5.0f;
    static constexpr float kTurnDegreesPerSecond = 360.0f;

    // Fields, in declaration order.
    bool animObjOn = true;
    bool isCupMoved = false;
    engine::Ref<engine::SceneObject> cupMove; // the cup the player moves aside
    engine::Ref<engine::SceneObject> animObj; // the spinning part
    engine::Ref<engine::SceneObject> hitCup;  // the answer

    // Notes the cup's move and spins the part.
    void OnUpdateEnd() override;
    // The answer cup solves the level once the other cup has moved.
    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scene64>& r);
};

} // namespace game
