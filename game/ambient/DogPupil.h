#pragma once
// DogPupil: a pupil that glances down or sideways now and then (first 0.2 s after its first frame,
// then every 2 to 4 s). Glances carry the tween id "MyPulipTween".

#include "engine/core/Component.h"

namespace game {

class DogPupil : public engine::Component {
public:
    static constexpr const char* kGlanceTweenId = "MyPulipTween";

    float startYpos = 0, toYpos = 0;     // resting local y; depth of a downward glance
    float startXpos = 0, toXpos = 0.1f;  // resting local x; width of a sideways glance
    float interval = 0.2f;               // time to the next glance
    float nextTime = 0;                  // timer

    void start() override;
    void update() override;

    // A glance: downward (true) or sideways.
    void playPupilAnimation(bool down);

    static void reflect(engine::Reflect<DogPupil>& r);
};

}  // namespace game
