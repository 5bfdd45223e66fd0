/*
 * Starts one looping tween sequence and keeps its handle. There is no update here: the tween
 * manager drives the motion, and stopAnimation ends it through mySequence.
 */
#include "game/ambient/Fish.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace game {

void Fish::start() {
    startYpos = transform().position().y;
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    const engine::Ref<engine::SceneObject> self(&object());
    // One cycle lasts 2.2 s. The handle must be kept, since the sequence carries no id to find it
    // by.
    mySequence = tweens.sequence()
                     .append(tweens.localMoveY(self, startYpos - 0.25f, 1.2f))
                     .append(tweens.localMoveY(self, startYpos, 1.0f))
                     .setLoops(-1);
}

void Fish::stopAnimation() { mySequence.kill(); }

void Fish::reflect(engine::Reflect<Fish>& r) {
    r.field("startYpos", &Fish::startYpos);
    r.operation("stopAnimation", &Fish::stopAnimation);
}

}  // namespace game
