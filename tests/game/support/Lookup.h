#pragma once
// Looking up what a test names, the same way in every fixture: an object by its path below a root
// (the root itself for an empty path) or in the scene, a component on it, and whether it shows in
// the scene. A missing object or component fails the test with its path and ends it (an exception
// that the test framework reports), so that no fixture hands out a reference to nothing.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game::test {

namespace lookup_detail {
[[noreturn]] inline void missing(const std::string& what) {
    ADD_FAILURE() << what;
    throw std::runtime_error(what);
}
}  // namespace lookup_detail

// The object at `path` below `root` (the root itself for an empty path).
inline engine::SceneObject& objectAt(const engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* o = !root ? nullptr : path.empty() ? const_cast<engine::SceneObject*>(root) : root->find(path);
    if (!o) lookup_detail::missing("no object " + path + " in the fixture");
    return *o;
}
// The object at a scene path.
inline engine::SceneObject& objectAt(const engine::Scene& scene, const std::string& path) {
    engine::SceneObject* o = scene.find(path);
    if (!o) lookup_detail::missing("no object at " + path);
    return *o;
}
// The first component of class T on the object at `path` below `root`.
template <class T>
T& componentAt(const engine::SceneObject* root, const std::string& path) {
    T* c = objectAt(root, path).getComponent<T>();
    if (!c) lookup_detail::missing("no such component on " + path);
    return *c;
}
// Whether the object at a scene path exists and is active in the hierarchy.
[[nodiscard]] inline bool visibleAt(const engine::Scene& scene, const std::string& path) {
    const engine::SceneObject* o = scene.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace game::test
