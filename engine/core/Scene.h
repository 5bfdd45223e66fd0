#pragma once
// Scene: the tree of scene objects, its time, and the frame steps that the runtime calls in the
// design's order (starts, updates, delayed calls, routines, deferred destruction). Engine systems
// (physics, tweens, input, audio, rendering, ...) register themselves so that components can reach
// them with scene.system<T>(). The scene refuses to free objects while it walks the tree: every
// destruction is deferred to flushDestroyed().

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;

// Screen size in pixels, set by the platform.
struct Screen {
    int width = 1280;
    int height = 720;
};

class Scene {
public:
    Scene();
    ~Scene(); // destroys every object (onDestroy runs for all components)

    // Destroys every object now, while the systems they reach are still there (the owner of the
    // services calls it before they go). The scene stays usable.
    void destroyAll();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Finds an object by its path from the root ("Canvas/Panel/btnNext"); the first match at each level.
    [[nodiscard]] SceneObject* find(std::string_view path) const;
    // First object with this name anywhere (depth first, roots in order), active or not.
    [[nodiscard]] SceneObject* findDeep(std::string_view name) const;
    // Calls f for every object in hierarchy order (parents before children).
    void forEachObject(const std::function<void(SceneObject&)>& f) const;

    // Every component of class T (subclasses included) in the scene, active or not, in hierarchy
    // order and, on one object, in the order they were added: what a walk of every object with a
    // dynamic_cast of every component finds, kept between calls and made again only after the tree
    // changed (an object created, destroyed, moved or reordered, a component added). The list is
    // the scene's: it stays valid until the next call for the same T; components destroyed meanwhile
    // are freed only at the end of the frame (flushDestroyed), and those added are in the next call.
    template <class T>
    [[nodiscard]] const std::vector<T*>& componentsOf() const;
    // The object's place in hierarchy order (depth first, parents before children, siblings in
    // order), worked out again after the tree changed.
    [[nodiscard]] size_t hierarchyIndex(const SceneObject& object) const;
    // A number that moves on whenever the tree changes in a way componentsOf follows (an object
    // created, destroyed, moved or reordered, a component added); a cache of what it found in the
    // tree keeps the number beside it and looks again once it moved.
    [[nodiscard]] uint64_t structureVersion() const { return structureVersion_; }

    // Time and screen.
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Screen& screen() { return screen_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }
    // The camera tagged "MainCamera" that is active, else the first active camera (hierarchy
    // order, the first camera of each object); nullptr if none. It looks through the cameras that
    // woke in this scene and are not destroyed (each camera joins when it wakes), never through
    // the tree, so a tag, an activation or an order changed since the last call counts.
    [[nodiscard]] Camera* mainCamera() const;

    // Systems, by type. The runtime owns them; a scene only points at them.
    template <class S>
    void setSystem(S* system) {
        systems_[typeid(S)] = system;
    }
    template <class S>
    [[nodiscard]] S* system() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Frame steps, in the order the runtime calls them.
    void runStarts();       // start() of active, enabled components not started yet
    void runUpdates();      // update() of active, enabled, started components, hierarchy order
    void runDelayedCalls(); // delayed calls that are due, in due order
    void runRoutines();     // resumes routines whose wait is over
    void flushDestroyed();  // destroys what was marked during the frame

    // Objects marked for destruction and not yet freed.
    [[nodiscard]] size_t pendingDestroyCount() const { return pendingDestroy_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class Camera;

    struct DelayedCall {
        Ref<Component> target;
        std::string operation; // the registered name (empty for a member call of no operation)
        Arg argument;
        float due;
        uint64_t order;
        std::string member;                         // a member call: the member's key
        std::function<void(Component&)> memberCall; // and the call itself
    };
    struct RunningRoutine {
        Ref<Component> owner;
        RoutineId id;
        Routine routine;
        long startFrame; // a routine is not stepped again in the frame it was started
        bool stopped = false;
    };

    struct TypedListBase {
        virtual ~TypedListBase() = default;
        uint64_t version = 0; // the structure version the list was made at (0: never)
    };
    template <class T>
    struct TypedList final : TypedListBase {
        std::vector<T*> items;
    };

    void treeChanged() {
        ++structureVersion_;
        ++activationVersion_; // a move may put an object under an inactive parent
    }
    void activationChanged() { ++activationVersion_; }
    // Whether a component collected by the last walk of the active tree is still active and
    // enabled: its object's activation is looked at again only after a switch or a change of the
    // tree since that walk.
    [[nodiscard]] bool stillLive(const Component& component) const;
    // Makes walk_ the components of every object active in the hierarchy, in hierarchy order;
    // the last walk stands while no object was switched and the tree did not change.
    void collectComponents();
    void markDestroy(SceneObject& object);
    void destroyNow(SceneObject& object);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& object);
    void attachRoot(std::unique_ptr<SceneObject> object, size_t index);
    void stopRoutinesOf(const Component& owner, RoutineId id = 0) {
        // Most components never start one, and a screen's switch asks for each.
        if (owner.hadRoutines_) stopRunningRoutinesOf(owner, id);
    }
    void stopRunningRoutinesOf(const Component& owner, RoutineId id);

    Time time_;
    Screen screen_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<DelayedCall> delayedCalls_;
    uint64_t delayedOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    RoutineId nextRoutineId_ = 1;
    // One component of the walk, as a Ref would hold it; read through walked().
    struct Walked {
        Component* component;
        Handle handle;
    };
    // The walked component, or nullptr once it is gone. While no object at all was destroyed since
    // the walk, every one is still there and its handle need not be looked up.
    [[nodiscard]] Component* walked(const Walked& entry) const {
        if (HandleTable::releaseCount() == walkReleases_) return entry.component;
        return HandleTable::resolve(entry.handle) == entry.component ? entry.component : nullptr;
    }
    std::vector<Walked> walk_;                  // the last walk of the active tree (collectComponents)
    std::vector<const SceneObject*> walkStack_; // kept so that a walk does not allocate
    std::unordered_map<std::type_index, void*> systems_;
    bool tearingDown_ = false;
    uint64_t structureVersion_ = 1;
    uint64_t activationVersion_ = 1;     // moves on with every switch of an object and change of the tree
    uint64_t walkActivationVersion_ = 0; // the activation version of the last walk (collectComponents)
    uint64_t walkReleases_ = 0;          // HandleTable::releaseCount() at the last walk
    size_t componentCount_ = 0;          // attached to this scene's objects and not destroyed
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypedListBase>> typedLists_;
    mutable uint64_t hierarchyOrderVersion_ = 0; // the structure version of the objects' hierarchyOrder_
    std::vector<Camera*> cameras_;               // awake and not destroyed, in the order they woke
};

template <class T>
const std::vector<T*>& Scene::componentsOf() const {
    std::unique_ptr<TypedListBase>& slot = typedLists_[typeid(T)];
    if (!slot) slot = std::make_unique<TypedList<T>>();
    auto& list = static_cast<TypedList<T>&>(*slot);
    if (list.version != structureVersion_) {
        list.items.clear();
        forEachObject([&list](SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* t = componentAs<T>(c.get())) list.items.push_back(t);
        });
        list.version = structureVersion_;
    }
    return list.items;
}

} // namespace engine
