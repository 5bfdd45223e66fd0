#pragma once
// Component: behaviour attached to a scene object. The engine calls, in the frame order of the design:
//   awake()   once, when the component exists and its object is first active in the hierarchy
//   start()   once, on the component's first frame (before its first update)
//   update()  every frame while its object is active in the hierarchy and the component enabled
//   onEnable()/onDisable()  when it becomes active-and-enabled or stops being so
//   onTriggerEnter(other)   when a trigger pair involving this object starts to overlap
//   onDestroy()             when its object is destroyed (end of frame)
// A subclass that overrides start() or update() replaces the base's step unless it calls it.

#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Collider2D;

class Component : public Object, public PoolAllocated {
public:
    Component() = default;
    ~Component() override;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onDestroy() {}

    [[nodiscard]] SceneObject& object() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] const std::string& name() const; // the object's name

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool started() const { return started_; }

    // The first component of class T on the same object, or nullptr.
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : siblings())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of this component's object, in the order they were added.
    [[nodiscard]] std::span<const std::unique_ptr<Component>> siblings() const;

    // The registered type of this component (nullptr when its class was never registered).
    [[nodiscard]] const ComponentType* type() const;

    // Delayed call of a registered operation by name after `delaySeconds` of scene time. Cancelled
    // when the component is destroyed. An unknown name logs "CORE: ..." and schedules nothing.
    void invoke(std::string_view operation, float delaySeconds, Arg argument = {});
    // The checked form: a delayed call of a member function of this component's class, so that the
    // compiler, not a log line at run time, catches a misspelt name. It needs no registration; when
    // the member is a registered operation, cancelInvoke and isInvoking know it by that name too.
    //   invoke(&ScenarioMain::DoCaseCompleted, 0.5f);
    template <class T>
    void invoke(void (T::*operation)(), float delaySeconds);
    // Cancels pending delayed calls of one operation (or all of them with an empty name).
    void cancelInvoke(std::string_view operation = {});
    template <class T>
    void cancelInvoke(void (T::*operation)()) {
        cancelMemberCalls(memberKey(operation));
    }
    [[nodiscard]] bool isInvoking(std::string_view operation) const;
    template <class T>
    [[nodiscard]] bool isInvoking(void (T::*operation)()) const {
        return isInvokingMember(memberKey(operation));
    }
    // Calls a registered operation now; false when the name is unknown or the argument does not fit.
    bool callOperation(std::string_view operation, const Arg& argument = {});

    // Starts a routine owned by this component; it stops when the object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    friend class SceneObject;
    friend class Scene;
    void invokeMember(std::string key, std::function<void(Component&)> call, float delaySeconds,
                      bool ofThisClass);
    // Marks (cancel) or finds the pending calls of the member: by its key or its registered name.
    bool forMemberCalls(std::string_view key, bool cancel) const;
    void cancelMemberCalls(std::string_view key) { forMemberCalls(key, true); }
    [[nodiscard]] bool isInvokingMember(std::string_view key) const { return forMemberCalls(key, false); }
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool wasActive_ = false;   // last state reported through onEnable/onDisable
    bool hadRoutines_ = false; // a routine of this component ever waited in the scene's list
    mutable const ComponentType* type_ = nullptr;
};

template <class T>
void Component::invoke(void (T::*operation)(), float delaySeconds) {
    static_assert(std::is_base_of_v<Component, T>, "invoke(&T::op, delay): T must be a component class");
    invokeMember(
        memberKey(operation), [operation](Component& c) { (static_cast<T&>(c).*operation)(); }, delaySeconds,
        dynamic_cast<T*>(this) != nullptr);
}

} // namespace engine
