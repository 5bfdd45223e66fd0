#pragma once
// Scenario 79, "Help Tibble get in the mirror.": the little tree, dragged and shaken from side to
// side, lets a bun fall out at the fourth shake (shakes count over all drags). The bun brought to its
// plate (any target report) opens the small door in the mirror, and Tibble shrinks and walks into it;
// the level completes when he is inside, 1 s later. The five keys on the board ("key1" to "key5")
// turn a quarter turn once each when touched and open nothing.

#include "engine/core/Math.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario79 : public ScenarioMain {
public:
    static constexpr int kShakesForBun = 4;
    static constexpr float kKeyTurnDegrees = -90.0f;
    static constexpr float kCatInsideScale = 0.3f;
    static constexpr engine::Vec3 kCatInsidePosition{4.0f, -3.3f, 1.0f}; // in the mirror's door
    static constexpr float kWalkInSeconds = 1.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> cat;
    engine::Ref<engine::SceneObject> bun;     // hidden until the fourth shake
    engine::Ref<engine::SceneObject> treeObj; // the tree; the bun appears where it is
    engine::Ref<engine::SceneObject> key1, key2, key3, key4, key5;
    engine::Ref<engine::SceneObject> dooeOpen; // the open door in the mirror; hidden at first
    bool key1Rotated = false, key2Rotated = false, key3Rotated = false, key4Rotated = false,
         key5Rotated = false;
    int shakeCount = 0;
    bool bunActive = false;

    // Any index: the bun has reached its plate.
    void TargetReached(int indexTag) override;
    // One shake; the fourth brings the bun out at the tree.
    void DoShakingAction() override;
    // A touch on a key turns it, once.
    void OnTargetHit(const std::string& hitInfoName) override;

    // The door opens and Tibble shrinks into it; CaseCompleted when he is in.
    void finalAction();

    static void reflect(engine::Reflect<Scenario79>& r);
};

} // namespace game
