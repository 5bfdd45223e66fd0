#include "game/ambient/FrameChange.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/ambient/AmbientTimer.h"

namespace game {

namespace {

void setShown(const std::vector<engine::Ref<engine::SceneObject>>& items, int index, bool shown) {
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
    if (engine::SceneObject* o = items[static_cast<size_t>(index)].get()) o->setActive(shown);
}

}  // namespace

void FrameChange::update() {
    if (!timerElapsed(nextTime, interval, scene().time().deltaTime) || items.empty()) return;
    const int count = static_cast<int>(items.size());
    const int next = useRandom ? engine::Random::rangeInt(0, count) : (currenItem + 1 < count ? currenItem + 1 : 0);
    // Hidden first, then shown: a frame chosen twice in a row stays shown.
    setShown(items, currenItem, false);
    setShown(items, next, true);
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
