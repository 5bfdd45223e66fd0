#pragma once
// TipMarkAnimation: the hop of the hint button. While its flag is set the button rests 5 s, hops
// twice by upPosY, and starts over.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class TipMarkAnimation : public engine::Component {
public:
    // Authored fields, in declaration order.
    bool playAnimation = false;
    float startYpos = 0;         // the button's local height at rest
    float upPosY = 10;           // hop height
    float jumpTime = 0.25f;      // seconds of one half of a hop
    engine::Sequence mySequence;  // the hop sequence under way ("MyFlyTween")

    // Notes the resting height.
    void start() override;

    // When the flag is set: after 5 s, two hops, then again. The sequence under way is replaced.
    void playMoveAnimation();
    // Clears the flag and stops the hop where the button is.
    void stopAnimation();

    static void reflect(engine::Reflect<TipMarkAnimation>& r);
};

}  // namespace game
