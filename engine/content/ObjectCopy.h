#pragma once
// Copies of live scene objects (the game's level list copies one template button, its daily bonus
// a key icon), through the component registry. A copy is a new tree with the same names,
// tags, active flags, local placements and components, whose authored fields hold the original's
// values; references to objects and components inside the copied tree point at their copies, and
// references outside it stay as they were. The copy's components then wake as a freshly loaded
// template's do. Run-time state that is not an authored field is not copied.

namespace engine {

class SceneObject;

// Copies `original` and everything below it as the last child of `parent` (nullptr: a scene root),
// keeping its local placement.
SceneObject& copyObject(const SceneObject& original, SceneObject* parent);

}  // namespace engine
