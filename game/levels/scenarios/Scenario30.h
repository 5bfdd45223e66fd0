#pragma once
// Scenario 30, "Make a lovely cake for Tibble!": the player shakes the jar; it turns 45 degrees a
// shake, and at the fourth it is upside down and a cherry drops out. The cherry (detector index 0,
// only once it is out), the strawberry (1) and the blackberry (2) are put on the cake in any order;
// the last of them solves the level.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario30 : public ScenarioMain {
public:
    static constexpr int kShakesToOpen = 4;
    static constexpr float kDegreesPerShake = 45.0f;
    static constexpr float kTurnSeconds = 1.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> jar; // dragged and shaken
    engine::Ref<engine::SceneObject> cherry;
    engine::Ref<engine::SceneObject> cake;
    engine::Ref<engine::SceneObject> strow;      // the strawberry
    engine::Ref<engine::SceneObject> objTarget1; // its place on the cake
    engine::Ref<engine::SceneObject> blackberry;
    engine::Ref<engine::SceneObject> objTarget2; // its place on the cake
    int shakeCount = 0;
    bool activateRotation = true;
    bool goal1 = false; // strawberry placed
    bool goal2 = false; // blackberry placed
    bool goal3 = false; // cherry placed

    // Each shake turns the jar further; the fourth turns it over and lets the cherry out.
    void DoShakingAction() override;
    // A fruit arrived on the cake: it stays there.
    void TargetReached(int indexTag) override;

    // The cherry appears where the jar is.
    void ShowCherry();

    static void reflect(engine::Reflect<Scenario30>& r);

private:
    void turnJar(float degrees) const;
};

} // namespace game
