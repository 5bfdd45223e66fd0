#pragma once
// Scenario 11, "Help Tibble get the sausage.": a burst pipe fills the hall with steam, and the door
// to the kitchen, where the sausage is, is shut. Two steps, in either order: the valve ("Tag1")
// stops the steam, and a touch on the closed door (`doorClose`) opens it. Once both are done, the
// last of the steam settles as a puddle that fades in (`water3`, 1 s, then solved) while a draught
// from the open door blows the gusts (`wind`, `wind1`, `wind2`) away across the hall.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario11 : public ScenarioMain {
public:
    static constexpr const char* kValveName = "Tag1";
    static constexpr float kWaterFadeSeconds = 1.0f;
    static constexpr float kWindDriftX = -25.0f; // local x the gusts drift to
    static constexpr float kWindDriftSeconds = 10.0f;
    static constexpr float kWindFadeSeconds = 2.0f;
    static constexpr float kWind1FadeSeconds = 1.7f;
    static constexpr float kWind2FadeSeconds = 1.2f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> waterSteam;         // the steam; shown at first
    engine::Ref<engine::SceneObject> water3;             // the puddle, faded in at the end
    engine::Ref<engine::SceneObject> doorOpen;           // the open door; hidden at first
    engine::Ref<engine::SceneObject> doorClose;          // the closed door, touchable
    engine::Ref<engine::SceneObject> wind, wind1, wind2; // the gusts
    bool firstStep = false;                              // the steam is stopped
    bool secondStep = false;                             // the door is open

    // The valve stops the steam and the closed door opens, each once.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Starts the final animation on the first frame on which both steps are done.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario11>& r);

private:
    void playFinalAnimation();
    bool finalStarted_ = false;
};

} // namespace game
