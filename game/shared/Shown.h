#pragma once
// Showing and hiding authored objects, the one thing every level, screen and animation of the game
// does to the objects it was given. Each helper does nothing with an empty reference or an index
// past the list, so a missing authored object degrades quietly.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <vector>

namespace game {

// Shows or hides the object (its own active flag).
inline void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

// Whether the object exists and its own active flag is set.
[[nodiscard]] inline bool isShown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.get();
    return o && o->activeSelf();
}

// Shows or hides entry `index` of a list of objects.
inline void setShownAt(const std::vector<engine::Ref<engine::SceneObject>>& items, int index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
    setShown(items[static_cast<std::size_t>(index)], shown);
}

// Shows entry `index` of the list and hides all the others (an index outside the list hides all).
inline void showOnly(const std::vector<engine::Ref<engine::SceneObject>>& items, int index) {
    for (std::size_t i = 0; i < items.size(); ++i) setShown(items[i], static_cast<int>(i) == index);
}

}  // namespace game
