/*
 * Looks up the object's RectTransform once in start, then turns it a little in each update.
 */
#include "game/ambient/RectTransformRotate.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RectTransformRotate::start() { rectTransform = getComponent<engine::RectTransform>(); }

void RectTransformRotate::update() {
    // Without a RectTransform nothing turns. At speed 10, a 0.02 s frame adds 0.2 degrees.
    if (engine::RectTransform* rect = rectTransform.get())
        rect->rotate({0, 0, scene().time().deltaTime * rotatingSpeed});
}

void RectTransformRotate::reflect(engine::Reflect<RectTransformRotate>& r) {
    r.field("rotatingSpeed", &RectTransformRotate::rotatingSpeed);
}

}  // namespace game
