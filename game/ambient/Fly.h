#pragma once
// Fly: a fly that hovers up and down around its resting height and beats its wings; FlyToJar sends
// it to the jar on its left and into it. Every hover carries the tween id "MyFlyTween" (shared with
// the hint button's hop), which the arrival in the jar pauses.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class Fly : public engine::Component {
public:
    static constexpr const char* kHoverTweenId = "MyFlyTween";

    // Fields, in declaration order.
    engine::Ref<engine::SceneObject> wingl1, wingl2, wingr1, wingr2;  // two frames of each wing
    float toFly = 7;          // distance to the left flown on the way to the jar
    float toFlyFinalY = -2.1f;  // local y inside the jar
    float toFlyFinalX = -0.6f;  // local x inside the jar
    float interval = 0.2f;    // wing beat time
    float nextTime = 0;       // wing timer
    float startYpos = 0;      // resting height
    float toYpos = 0;         // hover depth
    float timeFly = 0;        // time of the downward half of a hover

    void start() override;
    void update() override;

    // One hover (down over timeFly, back over timeFly - 0.1), then the next.
    void playMoveAnimation();
    // Flies 0.8 lower and toFly to the left in 1 s, then into the jar.
    void FlyToJar();
    // Pauses every "MyFlyTween" and shrinks the fly into its place in the jar.
    void FlyInJar();

    static void reflect(engine::Reflect<Fly>& r);
};

}  // namespace game
