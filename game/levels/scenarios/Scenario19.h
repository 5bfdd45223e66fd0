#pragma once
// Scenario 19, "Start the train.": the train's key lies at the bottom of the pond. The magnet dragged
// onto the fishing rod's hook (index 0) gives the rod its magnet; the rod then fishes the key (index
// 1: the key hangs from the hook) and brings it to the train's lock (index 2: the key sits in the
// lock). Three touches turn the key (`keysTrain` entries 1 to 3), and the train drives off to local
// x -20 in 10 s; the fish in the pond stops bobbing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class Fish;

class Scenario19 : public ScenarioMain {
public:
    static constexpr int kTurns = 3;
    static constexpr float kTrainGoneLocalX = -20.0f;
    static constexpr float kTrainSeconds = 10.0f;

    // Fields, in declaration order.
    bool isTriggeredMagnito = false;                         // the magnet is on the rod
    bool isTriggeredKey = false;                             // the key hangs from the hook
    bool isTriggeredTrain = false;                           // the key is in the lock
    engine::Ref<engine::SceneObject> train;                  // driven off at the end
    engine::Ref<engine::SceneObject> rodOff, rodOn;          // the rod without and with the magnet
    engine::Ref<engine::SceneObject> rodHook;                // the rod's hook
    engine::Ref<engine::SpriteRenderer> key;                 // tinted by the water until caught
    std::vector<engine::Ref<engine::SceneObject>> keysTrain; // the key in the lock: inserted, 1 to 3 turns
    engine::Ref<Fish> fish;                                  // the fish bobbing in the pond
    bool finalAnimationStart = false;
    int keyTap = 0; // turns of the key in the lock

    // Index 0: magnet on the rod; 1: key caught (after the magnet); 2: key at the lock (once caught).
    void TargetReached(int indexTag) override;
    // A touch on the key in the lock turns it once more, up to three turns.
    void OnTargetHit(const std::string& hitInfoName) override;
    // After the third turn: solves the level (again each frame) and starts the train once.
    void OnUpdateEnd() override;
    // Leaving for the level list stops the fish.
    void DestroyScenario() override;

    // The train drives off; the fish stops. Once.
    void playTrainAnim();

    static void reflect(engine::Reflect<Scenario19>& r);
};

} // namespace game
