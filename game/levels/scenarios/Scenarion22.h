#pragma once
// Scenario 22, "Free Tibble!": Tibble is locked in; the key dragged to the lock (any detector index)
// opens it, the mice that guard him run away to the left, and the level is solved.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenarion22 : public ScenarioMain {
public:
    static constexpr float kMiceGoneLocalX = -15.0f;
    static constexpr float kMiceGoneSeconds = 1.2f;

    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> lockOpened; // the open look; hidden at first
    engine::Ref<engine::SceneObject> lockClosed; // the closed look
    engine::Ref<engine::SceneObject> mouses;     // the group of mice

    // Any index: opens the lock, sends the mice away and solves the level.
    void TargetReached(int indexTag) override;
    // The mice run off to local x -15 in 1.2 s.
    void PlayMaouseGone();

    static void reflect(engine::Reflect<Scenarion22>& r);
};

} // namespace game
