#pragma once
// A node of the scene tree: name, tag, active flag, a Transform, ordered children it owns, and
// components it owns. Objects are created through Scene (or SceneObject::createChild) and destroyed
// with destroy(), which takes effect at the end of the frame.

#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;

// The component as a T, or nullptr. A final class (one nothing derives from) is told by its exact
// type, which costs a fraction of a dynamic_cast; the lookups of the interface's own classes,
// made for every element of a screen as it comes up, are of that kind.
template <class T>
[[nodiscard]] T* componentAs(Component* component);

class SceneObject : public Object, public PoolAllocated {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    [[nodiscard]] Scene& scene() const { return scene_; }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    // Activation. An object is active in the hierarchy when it and all its parents are active.
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    // Switches the object on or off; components below it get onEnable/onDisable (and awake on
    // their first activation), and routines of components that go inactive stop.
    void setActive(bool active);

    // Tree.
    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] SceneObject* child(size_t index) const;
    // Position among the parent's children (or among the scene's roots).
    [[nodiscard]] size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    // Makes room for this many children and components, so that adding them does not grow the
    // lists step by step (the content loader knows how many an object gets).
    void reserve(size_t childCount, size_t componentCount);
    // Creates a new, active, empty child at the end of the children.
    SceneObject& createChild(std::string childName);
    // Finds a descendant by a path of names ("bowl/sausage"); the first match at each level.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    // First descendant (depth first, this object included) with the given name.
    [[nodiscard]] SceneObject* findDeep(std::string_view descendantName);
    // The path from the scene root ("Canvas/Panel/btnNext").
    [[nodiscard]] std::string path() const;
    // True when `ancestor` is this object or one of its parents.
    [[nodiscard]] bool isChildOf(const SceneObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Adds a component made elsewhere (the content loader); awake runs as for addComponent.
    Component& attach(std::unique_ptr<Component> component, bool runAwake = true);
    template <class T>
    [[nodiscard]] T* getComponent() const;
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs awake() and onEnable() of components below this object that were attached without waking
    // (the content loader builds a whole tree first); parts of the tree that are inactive wait for
    // their activation.
    void wakeComponents();

    // Marks the object and everything below it for destruction at the end of this frame.
    void destroy();
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    void notifyActivation(bool nowActive);
    // `checked`: the scene's activation version at which the object (its parent, for a child) was
    // last seen in the state being notified.
    void notifyActivation(bool nowActive, uint64_t checked);
    void attachChild(std::unique_ptr<SceneObject> child, size_t index);
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);

    Scene& scene_;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    mutable size_t hierarchyOrder_ = 0;      // kept by Scene::hierarchyIndex
    mutable bool activeInHierarchy_ = false; // as of the scene's activation version activeCheckedAt_
    mutable uint64_t activeCheckedAt_ = 0;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/SceneObject.inl"
