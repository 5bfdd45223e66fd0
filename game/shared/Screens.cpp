/*
 * Scales authored objects and reports their positions. Both position readers run place() before
 * they read the transform, since layout may not have reached the element yet; an object without a
 * RectTransform skips that step and its transform is read as it stands.
 */
#include "game/shared/Screens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

void place(engine::SceneObject& object) {
    // worldCorners() places the element and every element above it.
    if (auto* rect = object.getComponent<engine::RectTransform>()) (void)rect->worldCorners();
}

}  // namespace

void setUniformScale(const engine::Ref<engine::SceneObject>& object, float s) {
    if (engine::SceneObject* o = object.get()) o->transform().setLocalScale({s, s, s});
}

engine::Vec3 placedWorldPosition(engine::SceneObject& object) {
    place(object);
    return object.transform().position();
}

engine::Vec3 placedLocalPosition(engine::SceneObject& object) {
    place(object);
    return object.transform().localPosition();
}

}  // namespace game
