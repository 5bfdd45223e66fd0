#pragma once
// Copies of scene objects: the level list's buttons are copies of one template button, and the
// daily bonus's flying keys are copies of a key icon. A copy is a new tree with the same names,
// tags, active flags, local placements and components, whose authored fields hold the original's
// values; references to objects and components inside the copied tree point at their copies, and
// references outside it stay as they were. The copy's components then wake as a freshly loaded
// template's do. Run-time state that is not an authored field is not copied.

namespace engine {
class SceneObject;
}

namespace game {

// Copies `original` and everything below it as the last child of `parent` (nullptr: a scene root),
// keeping its local placement.
engine::SceneObject& copyObject(const engine::SceneObject& original, engine::SceneObject* parent);

}  // namespace game
