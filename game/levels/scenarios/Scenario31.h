#pragma once
// Scenario 31 (outside the play order): three sandwiches lie on top of each other; the one the
// player presses comes to the top (sorting order 13) and the other two go down a step, never below
// 10. There is no goal: the level never completes. It does its own hit test on every press.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario31 : public ScenarioMain {
public:
    static constexpr int kTopOrder = 13;
    static constexpr int kLowestOrder = 10;

    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> buter1; // the sandwiches, each with a sprite renderer
    engine::Ref<engine::SceneObject> buter2;
    engine::Ref<engine::SceneObject> buter3;
    engine::Ref<engine::SceneObject> activObject; // the sandwich pressed last, or none

    // Replaces the base's per-frame step: a press selects what it hits, a release selects "none".
    void update() override;
    void SelectActiveObject(const std::string& name);
    // To the top (13), or one step down while above 10.
    void changeOrderLayer(engine::SceneObject* sandwich, bool top);

    static void reflect(engine::Reflect<Scenario31>& r);
};

} // namespace game
