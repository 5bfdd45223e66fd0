#pragma once
// Scenario 91, "Give the mouse the broccoli.": the mouse opens its mouth only for the sausage (report
// 0), and only for 1.5 s; the broccoli (1) offered while it is open is eaten and solves the level.
// The cheese shuts the open mouth: at the mouth (3) it stays where it is, on the mouse's plate (5) the
// mouse pushes it back to where it started. Each shutting re-arms the four detectors. The time an
// early shut cut short stays counted: the next opening lasts only the rest of the 1.5 s.

#include "engine/core/Math.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

class CollisionDetectionObj;

class Scenario91 : public ScenarioMain {
public:
    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> mouseHeadClose;    // the head, mouth shut
    engine::Ref<engine::SceneObject> mouseHeadOpen;     // the head, mouth open; hidden
    engine::Ref<engine::SceneObject> Brocolly;          // dragged
    engine::Ref<engine::SceneObject> Cheese;            // dragged
    engine::Ref<CollisionDetectionObj> cdoBrocolly;     // on the broccoli: 1 at the mouth
    engine::Ref<CollisionDetectionObj> cdoCheese;       // on the cheese: 3 at the mouth
    engine::Ref<CollisionDetectionObj> cdoCheeseSecond; // on the cheese: 5 on the plate
    engine::Ref<CollisionDetectionObj> cdoSousage;      // on the sausage: 0 at the mouth
    bool open = false;
    float interval = 1.5f;   // how long the mouth stays open
    float nextTime = 0;      // time the mouth has been open
    engine::Vec3 startChees; // where the cheese starts

    // Replaces the base's first-frame step: remembers where the cheese starts.
    void start() override;
    // What reached the mouse, told apart by index.
    void TargetReached(int indexTag) override;
    // Shuts the mouth once it has been open for `interval`.
    void OnUpdateEnd() override;

    static void reflect(engine::Reflect<Scenario91>& r);

private:
    void openMouth();
    void shutMouth();
    // Every detector reports again.
    void rearmAll();
    void putCheeseBack();
};

} // namespace game
