/*
 * Swaps the visible object of a list when the shared timer elapses, remembering in currenItem
 * which one to hide next time.
 */
#include "game/ambient/FrameChange.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/ambient/AmbientTimer.h"
#include "game/shared/Shown.h"

namespace game {

void FrameChange::update() {
    // The timer is called first, so it keeps running while the list is empty.
    if (!timerElapsed(nextTime, interval, scene().time().deltaTime) || items.empty()) return;
    const int count = static_cast<int>(items.size());
    // In order, four frames go 0, 1, 2, 3, 0. The random bound is exclusive, so next is a valid
    // index either way.
    const int next = useRandom ? engine::Random::rangeInt(0, count) : (currenItem + 1 < count ? currenItem + 1 : 0);
    // Hidden first, then shown: a frame chosen twice in a row stays shown.
    setShownAt(items, currenItem, false);
    setShownAt(items, next, true);
    currenItem = next;
}

void FrameChange::reflect(engine::Reflect<FrameChange>& r) {
    r.field("useRandom", &FrameChange::useRandom)
        .field("items", &FrameChange::items)
        .field("interval", &FrameChange::interval)
        .field("nextTime", &FrameChange::nextTime)
        .field("currenItem", &FrameChange::currenItem);
}

}  // namespace game
