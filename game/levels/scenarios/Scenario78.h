#pragma once
// Scenario 78, "Entertain Tibble!": the mice's wheel drives Tibble's television. The plug pushed
// into the wheel's socket (target index 0) connects the wire; the mouse brought to the wheel (1)
// climbs in; the cheese hung before the wheel (2) sets the mouse running, and the wheel spins from
// then on, wire or not. On the first frame with the wire connected and the mouse running the
// television shows the like sign and the level is solved, once: the level stays live under the passed
// screen until the next one is made, and a completion repeated then would take the new level's
// interface away (the base hides the level interface on every completion).
//
// The level replaces the base's first-frame step: it only stills the mouse's legs.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario78 : public ScenarioMain {
public:
    static constexpr float kWheelDegreesPerSecond = -720.0f; // two turns a second, clockwise

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> wheel;
    engine::Ref<engine::SceneObject> mouse;  // the mouse in the wheel, carrying a MouseRun
    engine::Ref<engine::SceneObject> wireOn; // the wire plugged in; hidden
    engine::Ref<engine::SceneObject> like;   // the like sign; hidden
    bool firstStep = false;                  // the wire is connected
    bool secondStep = false;                 // the mouse runs

    // In place of the base's first-frame step: the mouse's legs stand still.
    void start() override;
    // 0: the wire connected; 1: the mouse in the wheel; 2: the mouse runs.
    void TargetReached(int indexTag) override;
    // Spins the wheel while the mouse runs; solved once both steps are done.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario78>& r);

private:
    void setMouseRunning(bool running) const;

    bool completed_ = false; // the like sign is on and CaseCompleted was called
};

} // namespace game
