#pragma once
// PlayBtnAnimation: the title screen's play button breathes: from its first frame it scales to 1.1
// over 0.8 s and back to 1 over 0.8 s, without end.

#include "engine/core/Component.h"

namespace game {

class PlayBtnAnimation : public engine::Component {
public:
    float timeAnimation = 0.8f;  // declared for authors; the pulse uses its fixed timing

    // Starts the endless pulse on this object.
    void start() override;

    static void reflect(engine::Reflect<PlayBtnAnimation>& r);
};

}  // namespace game
