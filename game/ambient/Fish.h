#pragma once
// Fish: bobs 0.25 below its resting height and back (1.2 s down, 1 s up) without end, until
// stopAnimation.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class Fish : public engine::Component {
public:
    float startYpos = 0;          // resting height
    engine::Sequence mySequence;  // the bobbing loop

    void start() override;
    // Kills the loop; the fish stays where it is.
    void stopAnimation();

    static void reflect(engine::Reflect<Fish>& r);
};

}  // namespace game
