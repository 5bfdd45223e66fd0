#pragma once
// Scenario 53, "Open the treasure chest.": the chest's key is frozen in a jar of ice on the shelf. The
// desk lamp is switched on and off by its two touch areas; its head turns with the finger. While the
// lamp is on and aimed at the jar (its head turned about 74 to 89 degrees from resting), the ice melts
// one stage a second; at the third stage the jar falls and breaks, freeing the key, and the key
// brought to the chest (any detector index) opens it.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario53 : public ScenarioMain {
public:
    // The head is aimed while the z of its world rotation (as a unit quaternion) lies strictly
    // between these: about 73.7 to 88.9 degrees counter-clockwise from resting.
    static constexpr float kAimedZMin = 0.6f;
    static constexpr float kAimedZMax = 0.7f;
    static constexpr int kMeltStepsToDrop = 3;
    static constexpr float kJarDropDelay = 0.5f;
    static constexpr float kJarDropSeconds = 0.5f;
    static constexpr float kJarFloorY = -3.4f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> lampOnButton;  // the switch's touch area while the lamp is on
    engine::Ref<engine::SceneObject> lampOffButton; // ... while it is off
    engine::Ref<engine::SceneObject> lampHead;      // turned by the player
    engine::Ref<engine::SceneObject> lampOn;        // the light
    engine::Ref<engine::SceneObject> jar;
    engine::Ref<engine::SceneObject> key;                    // hidden until the jar has fallen
    std::vector<engine::Ref<engine::SceneObject>> iceLayers; // stage 0 shown at first
    engine::Ref<engine::SceneObject> boxClose;
    engine::Ref<engine::SceneObject> boxOpen;
    bool lampActive = false;
    float interval1 = 1; // seconds of light per melt step
    float nextTime1 = 0;
    int iceCount = 0;
    bool playJarDropAnim = false;

    // Any index: the key reached the chest.
    void TargetReached(int indexTag) override;
    // The lamp switch's two touch areas.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Melts the ice while the lamp is on and aimed.
    void OnUpdateEnd() override;

    // After 0.5 s the jar falls to the floor in 0.5 s, then gives way to the key.
    void PlayJarDropAnimation();
    // Whether the lamp's head points at the jar.
    [[nodiscard]] bool lampAimed() const;

    static void reflect(engine::Reflect<Scenario53>& r);

private:
    void switchLamp(bool on);
    void meltOneStage();
};

} // namespace game
