#pragma once
// Scenario 29 (outside the play order), "Awake Tibble.": a clock whose pendulum swings. The minute
// hand set (index 1) and the hour hand set (index 0) open the clock and solve the level. The
// pendulum swings between about -11.5 and 11.5 degrees at 30 degrees a second, for ever.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario29 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> clockOpen; // the open clock; hidden at first
    engine::Ref<engine::SceneObject> clockPendulum;
    bool goForward = true; // swinging counter-clockwise
    bool mDone = false;    // the minute hand is set
    bool hDone = false;    // the hour hand is set

    void TargetReached(int indexTag) override;
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario29>& r);

private:
    void swingPendulum();
};

} // namespace game
