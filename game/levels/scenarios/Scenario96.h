#pragma once
// Scenario 96, "Make the game fair!": one Tibble against two mice. A finger held on Tibble ("Cat")
// for 2 s, wherever it slides meanwhile, brings out the copy button; a shorter hold shows nothing
// and starts again from zero. The copy button tapped adds a second Tibble and solves the level.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario96 : public ScenarioMain {
public:
    static constexpr const char* kCatName = "Cat";

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> cat2;    // the second Tibble; hidden at first
    engine::Ref<engine::SceneObject> copyBtn; // the copy button; hidden until the hold
    bool tapDone = false;                     // the hold has been long enough
    bool tapINProccess = false;               // a hold on Tibble is in progress
    bool copyTap = false;                     // the copy button has been tapped
    float interval = 2;                       // seconds of hold that bring out the copy button
    float nextTime = 0;                       // seconds held so far

    // The copy button adds the second Tibble; a touch on Tibble starts the hold.
    void OnTargetHit(const std::string& hitInfoName) override;
    // The hold ends, long enough or not.
    void OnTouchPhaseEnd() override;
    // Counts the hold.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario96>& r);
};

} // namespace game
