#pragma once
// Scenario 42, "Help Tibble get the sausage.": the sausage grills over a flickering flame. The
// shutter in front of the oven (`mainObj`) can only be pushed up; at the top it locks and shows the
// oven's knob, and the knob, touched, turns and puts the flame out. On a screen narrower than
// 1.4 : 1 the shutter starts lower (local y -4.1) and locks lower (-1.28 instead of 0.9), where the
// taller view shows more floor.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario42 : public ScenarioMain {
public:
    static constexpr double kPadRatio = 1.4; // width : height below which the screen counts as a pad
    static constexpr float kPadStartY = -4.1f;
    static constexpr float kPadCeilingY = -1.28f;
    static constexpr float kCeilingY = 0.9f;
    static constexpr float kKnobTurnDegrees = 32.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> mainObj;             // the shutter, pushed up
    engine::Ref<engine::SceneObject> ovenToggle;          // the knob
    engine::Ref<engine::SceneObject> fire;                // the flame group
    engine::Ref<engine::SceneObject> fire1, fire2, fire3; // the flame's three pictures
    bool fireIsOn = true;
    bool mainIbjMoved = false; // the shutter is locked at the top
    bool isPadRes = false;
    float interval = 0.1f; // one flicker step
    float nextTime = 0;
    int countIndex = 1;

    // On a narrow screen: the pad layout (the shutter's lower start).
    void awake() override;
    // The knob puts the flame out and solves the level; the unlocked shutter starts a drag.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Moves the dragged shutter up with the finger (never down) and locks it at the ceiling.
    void OnTargetMoved() override;
    // Flickers the flame while it burns.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario42>& r);

private:
    void flickerStep();
};

} // namespace game
