#pragma once
// Scenario 17, "Light up the Christmas tree!": the garland's plug dragged into the socket (any
// detector index) plugs the garland in, still dark; a tap on the socket's switch turns it on, for
// good. In either order, once both are done the garland and the tree's lights shine and the level
// is solved.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario17 : public ScenarioMain {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> rozetkaOn;  // the switch, on; hidden at first
    engine::Ref<engine::SceneObject> rozetkaOff; // the switch, off; touchable
    engine::Ref<engine::SceneObject> lampOn;     // the plugged-in garland, dark; hidden at first
    engine::Ref<engine::SceneObject> lampOnIn;   // the plugged-in garland, lit; hidden at first
    engine::Ref<engine::SceneObject> LampsOn;    // the tree's lights; hidden at first
    bool isOn = false;
    bool isLampIn = false;

    // A touch on the switch (off) turns it on.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Any index: the plug is in the socket.
    void TargetReached(int indexTag) override;
    // Lights the tree once the garland is plugged in and switched on.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario17>& r);
};

} // namespace game
