#pragma once
// Scenario 90, "Help Tibble scare the mice!": a cardboard cat by the mouse hole lacks its eyes. The
// fridge door opens once; behind it wait two eggs and an olive, and another olive lies on the table.
// Each egg and olive brought to the cardboard face goes to its eye: egg2 (0) and oliv2 (4) to the
// left one (`posLeft`), egg1 (1) and oliv1 (3) to the right one (`posRight`). All four in place, in
// any order, solve the level.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario90 : public ScenarioMain {
public:
    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> door;              // the closed fridge door, touchable
    engine::Ref<engine::SceneObject> doorOpen;          // the open door; hidden
    engine::Ref<engine::SceneObject> egg1, egg2, oliv2; // behind the door; hidden
    engine::Ref<engine::SceneObject> oliv1;             // on the table
    engine::Ref<engine::SceneObject> posLeft, posRight; // the two eyes
    bool doorClose = true;
    bool egg1Active = false, egg2Active = false, oliv1Active = false, oliv2Active = false;
    bool caseDone = false;

    // Opens the fridge door, once.
    void OnTargetHit(const std::string& hitInfoName) override;
    // An egg or an olive reached the face: it goes to its eye.
    void TargetReached(int indexTag) override;
    // Solves the level once all four are in place.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario90>& r);
};

} // namespace game
