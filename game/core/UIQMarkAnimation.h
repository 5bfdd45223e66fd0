#pragma once
// UIQMarkAnimation: the pulse of the waiting button's question mark in the level list.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class UIQMarkAnimation : public engine::Component {
public:
    engine::Sequence mySequence;  // the running pulse, or an inactive handle

    // Pulses the mark without end: scale 1.2 over 0.4 s, back to 1 over 0.4 s. A pulse already
    // running is stopped first, so one mark never runs two.
    void StartAnimation();
    // Stops the pulse where it is (the mark keeps its scale of that moment).
    void FinishAnimation();

    static void reflect(engine::Reflect<UIQMarkAnimation>& r);
};

}  // namespace game
