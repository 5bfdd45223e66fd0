#pragma once
// BaloonFly: a balloon that sinks for 0.6 s, rises for 0.6 s, and so on, by 0.0008 a frame (so its
// speed follows the frame rate).

#include "engine/core/Component.h"

namespace game {

class BaloonFly : public engine::Component {
public:
    bool directionUp = false;
    bool directionSide = false;  // not read
    float interval = 0.6f;
    float nextTime = 0;

    void update() override;

    static void reflect(engine::Reflect<BaloonFly>& r);
};

}  // namespace game
