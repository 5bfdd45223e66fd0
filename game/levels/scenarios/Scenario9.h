#pragma once
// Scenario 9, "What is Tibble's birthday?": a tear-off calendar with three pages. The player pulls
// the pages down one after the other (the level moves them itself, only downwards, following the
// finger's height once it is 0.4 below the page's origin); a page let go below y 2.67 falls, and
// the third one solves the level. Touching the calendar's body makes the day marker jump to a
// random authored day.

#include "engine/core/Math.h"
#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario9 : public ScenarioMain {
public:
    static constexpr float kTearOffY = 2.67f;       // a page let go below this falls
    static constexpr float kFirstTouchDelta = 0.4f; // dead zone at the start of each touch
    static constexpr float kFallLocalY = -10.0f;    // where a torn page falls to (local y)
    static constexpr float kFallSeconds = 2.0f;
    static constexpr float kDaySeconds = 0.5f;

    // Fields, in declaration order.
    bool page1Out = false;
    bool page2Out = false;
    bool page3Out = false;
    engine::Ref<engine::SceneObject> page1; // touch name "page1"
    engine::Ref<engine::SceneObject> page2; // touch name "page2"
    engine::Ref<engine::SceneObject> page3; // touch name "page3"
    engine::Ref<engine::SceneObject> notbookCalendar;
    engine::Ref<engine::SceneObject> day;         // the day marker
    engine::Ref<engine::SceneObject> activObject; // the page being pulled
    bool waitingFirstTouchDelta = true;
    std::vector<engine::Vec3> coord; // local positions of the marker (x, y used)

    // The calendar's body moves the marker and drags nothing; any other name selects a page.
    void OnTargetHit(const std::string& hitInfoName) override;
    // Pulls the selected page down to the finger's height.
    void OnTargetMoved() override;
    // The next touch starts with the dead zone again.
    void OnTouchPhaseEnd() override;
    // checkFlyDown.
    void OnUpdateEnd() override;
    // The line the rules test.
    void declareDebugMarks(engine::DebugShapes& marks) const override;

    // The marker moves to a random entry of `coord`.
    void PlayDayAnimation();
    // Chooses the page a touch on `name` pulls: always the uppermost page still on.
    void SelectActiveObject(const std::string& name);
    // A selected page let go below the tear-off line falls; the third one solves the level.
    void checkFlyDown();
    // The page falls to local y -10 in 2 s.
    void PlayPageOutAnum(const engine::Ref<engine::SceneObject>& page);

    static void reflect(engine::Reflect<Scenario9>& r);
};

} // namespace game
