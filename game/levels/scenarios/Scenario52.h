#pragma once
// Scenario 52, "Select two of the same snowflakes.": of the snowflakes on the window, two are the
// same. One is missing an arm: the arm (`key`) dragged onto its place (`aim`, any detector index)
// completes it and makes it touchable. The other lies under a decoration (`decore`): pushed out of
// the box x -3.3 to -1.3, y -0.8 to 0.8 (bounds excluded), it uncovers it. A tap on each, in either
// order, marks it; both marked solve the level.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario52 : public ScenarioMain {
public:
    static constexpr float kCoverLeftX = -3.3f, kCoverRightX = -1.3f;
    static constexpr float kCoverBottomY = -0.8f, kCoverTopY = 0.8f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> key;                // the dragged arm
    engine::Ref<engine::SceneObject> keyImage;           // the arm as placed; hidden
    engine::Ref<engine::SceneObject> aim;                // where the arm belongs
    engine::Ref<engine::SceneObject> aimTrigger;         // touch area of the completed snowflake; hidden
    engine::Ref<engine::SceneObject> decore;             // the decoration, moved by the player
    engine::Ref<engine::SceneObject> decoreTrigger;      // touch area of the uncovered snowflake; hidden
    engine::Ref<engine::SceneObject> checkOne, checkTwo; // hidden
    bool stepOne = false;                                // the arm is in place
    bool stepTwo = false;                                // the decoration has been moved away
    bool triggerOne = false;                             // the completed snowflake is marked
    bool triggerTwo = false;                             // the uncovered snowflake is marked
    bool passed = false;

    // Any index, once: the arm is in place.
    void TargetReached(int indexTag) override;
    // Marks a snowflake that has been made touchable.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Notices the decoration moved away; solves the level once both are marked.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario52>& r);

private:
    [[nodiscard]] bool decorationMovedAway() const;
};

} // namespace game
