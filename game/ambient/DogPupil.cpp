/*
 * Plays short out-and-back tweens on a pupil at random intervals. start records the resting
 * position that the glances leave from and return to, update waits on the shared timer, and
 * playPupilAnimation builds the tween sequence.
 */
#include "game/ambient/DogPupil.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/AmbientTimer.h"

namespace game {

void DogPupil::start() {
    const engine::Vec3 local = transform().localPosition();
    startYpos = local.y;
    startXpos = local.x;
    // Drawn once, so one pupil keeps the same downward depth; a value set before start is
    // overwritten.
    toYpos = engine::Random::range(0.08f, 0.15f);
}

void DogPupil::update() {
    if (!timerElapsed(nextTime, interval, scene().time().deltaTime)) return;
    // The longest glance takes 0.2 + 0.8 + 0.6 = 1.6 s, so a wait of at least 2 s lets it end
    // before the timer starts another.
    interval = engine::Random::range(2, 4);
    // The upper bound is exclusive: 51 to 99 glance down, 49 chances in 100.
    playPupilAnimation(engine::Random::rangeInt(0, 100) > 50);
}

void DogPupil::playPupilAnimation(bool down) {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Ref<engine::SceneObject> self(&object());
    if (down) {
        tweens.sequence()
            .append(tweens.localMoveY(self, startYpos - toYpos, 0.6f))
            .append(tweens.localMoveY(self, startYpos, 0.4f))
            .setId(kGlanceTweenId);
    } else {
        tweens.sequence()
            .append(tweens.localMoveX(self, startXpos - toXpos, 0.8f))
            .append(tweens.localMoveX(self, startXpos, 0.6f))
            .setDelay(0.2f)
            .setId(kGlanceTweenId);
    }
}

void DogPupil::reflect(engine::Reflect<DogPupil>& r) {
    r.field("startYpos", &DogPupil::startYpos)
        .field("toYpos", &DogPupil::toYpos)
        .field("startXpos", &DogPupil::startXpos)
        .field("toXpos", &DogPupil::toXpos)
        .field("interval", &DogPupil::interval)
        .field("nextTime", &DogPupil::nextTime);
    r.operation("playPupilAnimation", &DogPupil::playPupilAnimation);
}

}  // namespace game
