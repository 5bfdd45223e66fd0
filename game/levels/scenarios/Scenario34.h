#pragma once
// Scenario 34, "Help Tibble escape.": Tibble sits in a crate on a tiny island. Every press of the
// pump's handle (`pump`) pushes it down, and half a second later counts one pump: the rubber at the
// nozzle grows (`ballonStates`), and the third pump of a cycle brings out a full balloon. Dragged
// onto the crate, balloon i is tied to place i (index i); released anywhere else, it escapes into
// the sky and the next three pumps bring it back. Four balloons tied, the crate flies away.

#include "engine/core/Math.h"
#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario34 : public ScenarioMain {
public:
    static constexpr int kPumpsPerBalloon = 3;
    static constexpr int kBalloonsToFly = 4;
    static constexpr float kPumpDownY = -1.8f; // the handle's local heights
    static constexpr float kPumpUpY = -0.3f;
    static constexpr float kPumpDownSeconds = 0.5f;
    static constexpr float kPumpUpSeconds = 0.3f;
    static constexpr float kEscapeY = 10.0f;
    static constexpr float kEscapeSeconds = 1.0f;
    static constexpr float kBoxFlyY = 10.0f;
    static constexpr float kBoxFlySeconds = 2.2f;
    static constexpr float kCompleteDelay = 0.5f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> pump;                       // the handle, touchable
    engine::Ref<engine::SceneObject> box;                        // the crate the balloons lift
    engine::Ref<engine::SceneObject> ballonUp;                   // shows a balloon escaping
    std::vector<engine::Ref<engine::SceneObject>> ballonStates;  // the rubber after 0, 1, 2 pumps
    std::vector<engine::Ref<engine::SceneObject>> activeBallons; // the full balloons, one per cycle
    std::vector<engine::Ref<engine::SceneObject>> boxBallons;    // the balloons tied to the crate
    std::vector<engine::Ref<engine::SceneObject>> aims;          // the places on the crate
    int pumpCount = 0;
    int activeBallon = 0;      // the current cycle's balloon
    int activeBallonBox = 0;   // balloons tied so far
    bool ballonActive = false; // a full balloon is waiting
    engine::Vec3 startBallonPos;

    // Replaces the base's first-frame step: remembers where a full balloon appears.
    void start() override;
    // Balloon i reached its place on the crate.
    void TargetReached(int indexTag) override;
    // The pump's handle pumps.
    void OnTargetHit(const std::string& hitInfoName) override;
    // A waiting balloon that was not tied escapes.
    void OnTouchPhaseEnd() override;

    // Pushes the handle down and counts the pump half a second later.
    void playPumpAction();
    // Counts one pump: the rubber grows, and every third pump brings out a full balloon.
    void goNextBallon();

    static void reflect(engine::Reflect<Scenario34>& r);
};

} // namespace game
