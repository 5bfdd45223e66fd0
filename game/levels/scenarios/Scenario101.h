#pragma once
// Scenario 101, "Awake Tibble.": the player drags the sun down. The first frame it is at y -3 or
// lower, the sun sets (to y -10 in 2 s) while the night sky fades in over 2 s, and the level is
// solved when the sky is dark.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario101 : public ScenarioMain {
public:
    static constexpr float kSunsetY = -3.0f;
    static constexpr float kSunFinalY = -10.0f;
    static constexpr float kFinalSeconds = 2.0f;

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> sun;     // dragged by the player
    engine::Ref<engine::SceneObject> skyBack; // the night sky; its renderer's alpha fades to 1
    bool isPassed = false;

    // Starts the final animation once, when the sun is low enough.
    void OnUpdateEnd() override;
    // The line the rules test.
    void declareDebugMarks(engine::DebugShapes& marks) const override;
    // The sun sets and the sky fades in, then the level is solved.
    void playFinalAnimation();

    static void reflect(engine::Reflect<Scenario101>& r);
};

} // namespace game
