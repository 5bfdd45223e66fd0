#pragma once
// Scenario 15, "Find the youngest cat.": four cats hide about the room (each hiding place a TapItem,
// any index). Once all four have been found, the youngest one's touch area (`colliderAim`) shows,
// and touching it solves the level; before that, touching the youngest cat does nothing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario15 : public ScenarioMain {
public:
    static constexpr int hiddenStuff = 4;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> colliderAim; // the youngest cat's touch area; hidden at first
    int aimCount = 0;                             // hidden things found

    // Any index: one more hidden thing was found.
    void TargetReached(int indexTag) override;
    // The youngest cat, touched once everything was found, solves the level.
    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scenario15>& r);
};

} // namespace game
