#pragma once
// Scenario 33, "Entertain Tibble!": the television needs its cable plugged in and its remote needs a
// battery. The bookshelf slid aside (its x at -10 or more) frees the socket, and a touch on the
// unplugged cable then plugs it in. The alarm clock, shaken four times while dragged, turns an eighth
// of a turn a shake until it stands on its head and the battery falls out; the battery brought to the
// remote (index 0) goes in. With both done, a touch on the remote ("pult") turns the television on.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario33 : public ScenarioMain {
public:
    static constexpr const char* kRemoteName = "pult";
    static constexpr float kShelfMovedX = -10.0f;
    static constexpr int kShakesToEmpty = 4;
    static constexpr float kDegreesPerShake = 45.0f;
    static constexpr float kTurnSeconds = 1.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> tvOn;     // the lit screen; hidden at first
    engine::Ref<engine::SceneObject> cableOn;  // the cable plugged in; hidden at first
    engine::Ref<engine::SceneObject> cableOff; // the cable unplugged, touchable
    engine::Ref<engine::SceneObject> shelf;    // slid aside by the player
    engine::Ref<engine::SceneObject> clock;    // dragged and shaken by the player
    engine::Ref<engine::SceneObject> batary;   // the clock's battery; hidden at first
    bool pultOn = false;                       // the remote has its battery
    bool cableTvOn = false;                    // the cable is plugged in
    bool isShelfMoved = false;
    int shakeCount = 0;
    bool activateRotation = true; // the clock still holds its battery

    // Index 0: the battery reached the remote.
    void TargetReached(int indexTag) override;
    // One shake of the dragged clock.
    void DoShakingAction() override;
    // The cable once the shelf has moved; the remote once the cable and the battery are in.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Notes, for good, that the shelf has been slid far enough.
    void OnUpdateEnd() override;

    // The battery falls out where the clock is.
    void ShowCherry();

    static void reflect(engine::Reflect<Scenario33>& r);
};

} // namespace game
