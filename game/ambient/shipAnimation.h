#pragma once
// shipAnimation: a ship rocking 0.1 below and above its resting local height by 0.0005 a frame
// (so its speed follows the frame rate); it first sinks.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class shipAnimation : public engine::Component {
public:
    bool directionUp = false;
    engine::Vec3 shipPosStart;  // resting local position

    void start() override;
    void update() override;

    static void reflect(engine::Reflect<shipAnimation>& r);
};

}  // namespace game
