#pragma once
// Small helpers for the authored objects the game flow shows and hides. Every one of them does
// nothing with an empty reference, so a missing authored object degrades quietly.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shared/Shown.h"

namespace engine {
class SceneObject;
}

namespace game {

// Sets the same local scale s on all three axes.
void setUniformScale(const engine::Ref<engine::SceneObject>& object, float s);
// The object's world position; an interface element is placed against its parents first, so that
// an element not drawn yet reports where it will be.
[[nodiscard]] engine::Vec3 placedWorldPosition(engine::SceneObject& object);
// The object's local position, placed first in the same way.
[[nodiscard]] engine::Vec3 placedLocalPosition(engine::SceneObject& object);

}  // namespace game
