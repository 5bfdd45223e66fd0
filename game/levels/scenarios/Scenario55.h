#pragma once
// Scenario 55, "Find all of the creatures!": five creatures hide in the park; each is found by a tap
// on its touch area, which shows its check mark. Two must first be lured out: five taps on the tree
// ("treeTrigger") bring the sloth down to y 0.6, and the two clouds slid in front of the sun (cloud2
// at x 3.45 to 4.45, cloud1 at x 3.4 to 5.2) darken the sky, and the mouse runs out to x -3.3.

#include "game/levels/framework/ScenarioMain.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class Scenario55 : public ScenarioMain {
public:
    static constexpr const char* kTreeName = "treeTrigger";
    static constexpr int kTreeTaps = 5;
    static constexpr int kCreatures = 5;
    static constexpr float kSlothRestY = 0.6f;
    static constexpr float kMouseRestX = -3.3f;
    static constexpr float kCloud2MinX = 3.45f, kCloud2MaxX = 4.45f;
    static constexpr float kCloud1MinX = 3.4f, kCloud1MaxX = 5.2f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> lenivec;                 // the sloth, up in the tree
    engine::Ref<engine::SceneObject> lenivecTouchArea;        // hidden until the sloth has come down
    engine::Ref<engine::SceneObject> mouse;                   // carries a MouseRun
    engine::Ref<engine::SceneObject> mouseTouchArea;          // hidden until the mouse has arrived
    engine::Ref<engine::SceneObject> cloud1, cloud2;          // slid by the player
    engine::Ref<engine::SceneObject> skyBack;                 // the darker sky, hidden, faded in
    std::vector<engine::Ref<engine::SceneObject>> trigers;    // the five creatures' touch areas
    std::vector<engine::Ref<engine::SceneObject>> checkMarks; // their check marks, same order
    std::array<bool, kCreatures> selected{};
    int selectedItems = 0;
    int treeHitCount = 0;
    bool lenivecAnimation = false;
    bool passed = false;
    bool checking = false;
    bool playMouseAnumation = false;

    // Counts taps on the tree, and marks a creature found.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Lets the mouse out once both clouds cover the sun; solves the level with five found.
    void OnUpdateEnd() override;

    // The sloth climbs down in 1 s, then can be tapped.
    void playLenivecAnimation();
    // The sky darkens in 1 s; a second later the mouse runs out in 1 s, stops, and can be tapped.
    void playMouseAnimation();

    static void reflect(engine::Reflect<Scenario55>& r);

private:
    [[nodiscard]] bool cloudsCoverTheSun() const;
};

} // namespace game
