#pragma once
// Scenario 63, "Make temperature higher.": a finger held on the thermometer ("aim") for 2 seconds
// solves the level, whatever the column's height. While the finger stays down the column rises by a
// fixed step each frame (its y scale from 0.1 up to 1.2, its local y moving up with it so that its
// foot stays put); let go early, it drops back to rest and the 2 seconds start again.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario63 : public ScenarioMain {
public:
    static constexpr const char* kHoldName = "aim";
    static constexpr float kRestTemp = 0.1f;
    static constexpr float kMaxTemp = 1.2f;
    static constexpr float kStepPerFrame = 0.008f; // a fixed step: the rise follows the frame rate

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> temperature; // the column, stretched along its local y
    bool tapDone = false;
    bool tapINProccess = false;
    float interval = 2.0f; // the hold that solves the level, seconds
    float nextTime = 0;    // time held so far
    float currentTemp = kRestTemp;
    float startY = 0; // the column's resting local y

    // Remembers the column's resting height.
    void AfterStart() override;
    // A touch that begins on "aim" starts the hold.
    void OnTargetHit(const std::string& hitInfoName) override;
    // While the hold lasts: counts its time, raises the column, solves the level at 2 s.
    void OnUpdateEnd() override;
    // The hold ends; unless solved, the column drops back to rest.
    void OnTouchPhaseEnd() override;

    static void reflect(engine::Reflect<Scenario63>& r);
};

} // namespace game
