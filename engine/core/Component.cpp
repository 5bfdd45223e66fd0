/*
 * Gives a component its life cycle and its ways to act later. setEnabled() runs the wake, enable
 * and disable callbacks; invoke(), invokeMember() and startRoutine() put entries into lists the
 * scene owns, and the methods that cancel or ask about delayed calls search for entries whose
 * target is this component. Operation names are resolved through the registered type. Whatever
 * reaches the scene needs an owner to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
const std::string& Component::name() const {
    return owner_->name;
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an active owner only the flag changes and no callback runs.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled && !awoken_) {
        awoken_ = true;
        awake();
    }
    // Asked again because awake() may have changed the answer. wasActive_ is set before the
    // callback, so a nested setEnabled() starts from the new state.
    bool live = enabled_ && owner_->activeInHierarchy();
    if (live == wasActive_) return;
    wasActive_ = live;
    if (live) {
        onEnable();
    } else {
        scene().stopRoutinesOf(*this);
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

std::span<const std::unique_ptr<Component>> Component::siblings() const {
    return owner_->components();
}

const ComponentType* Component::type() const {
    // Looked up by the dynamic type and kept; a lookup that finds nothing is tried again at the
    // next call.
    if (!type_) type_ = ComponentRegistry::global().find(std::type_index(typeid(*this)));
    return type_;
}

void Component::invoke(std::string_view operation, float delaySeconds, Arg argument) {
    const ComponentType* t = type();
    const OperationInfo* op = t ? t->findOperation(operation) : nullptr;
    if (!op) {
        log("CORE: invoke of unknown operation '", operation, "' on ",
            t ? t->name : "an unregistered component", " (", object().path(), ")");
        return;
    }
    Scene& s = scene();
    // delayedOrder_ numbers the calls as they are made, which tells apart those due together: at
    // time 2, two delays of 0.5 both give 2.5.
    s.delayedCalls_.push_back({Ref<Component>(this), std::string(operation), std::move(argument),
                               s.time().time + delaySeconds, s.delayedOrder_++});
}

void Component::invokeMember(std::string key, std::function<void(Component&)> call, float delaySeconds,
                             bool ofThisClass) {
    const ComponentType* t = type();
    if (!ofThisClass) {
        log("CORE: invoke of a member function of another class on ",
            t ? t->name : "an unregistered component", " (", object().path(), ")");
        return;
    }
    const OperationInfo* op = t ? t->findOperationOfMember(key) : nullptr;
    Scene& s = scene();
    // The registered name goes along when there is one, so cancelInvoke() and isInvoking() find
    // the call by name too.
    s.delayedCalls_.push_back({Ref<Component>(this), op ? op->name : std::string(), Arg{},
                               s.time().time + delaySeconds, s.delayedOrder_++, std::move(key),
                               std::move(call)});
}

bool Component::forMemberCalls(std::string_view key, bool cancel) const {
    // A call by the name the member is registered under is a call of the member too.
    const ComponentType* t = type();
    const OperationInfo* op = t ? t->findOperationOfMember(key) : nullptr;
    bool found = false;
    for (auto& call : scene().delayedCalls_) {
        if (call.target.get() != this) continue;
        if (call.member != key && !(op && !call.memberCall && call.operation == op->name)) continue;
        found = true;
        // Clearing the target leaves the entry in the list, so the loop stays valid and later
        // searches pass over it.
        if (cancel) call.target.reset();
    }
    return found;
}

void Component::cancelInvoke(std::string_view operation) {
    auto& calls = scene().delayedCalls_;
    // An empty name cancels every delayed call of this component, those by member included.
    for (auto& call : calls)
        if (call.target.get() == this && (operation.empty() || call.operation == operation))
            call.target.reset();
}

bool Component::isInvoking(std::string_view operation) const {
    for (const auto& call : scene().delayedCalls_)
        if (call.target.get() == this && call.operation == operation) return true;
    return false;
}

bool Component::callOperation(std::string_view operation, const Arg& argument) {
    const ComponentType* t = type();
    const OperationInfo* op = t ? t->findOperation(operation) : nullptr;
    if (!op || !argFits(op->argument, argument)) return false;
    op->call(*this, argument);
    return true;
}

RoutineId Component::startRoutine(Routine routine) {
    Scene& s = scene();
    if (!isActiveAndEnabled()) {
        log("CORE: routine not started: ", object().path(), " is inactive");
        return 0;
    }
    // Taken before the routine runs, so one that ends before its first wait also returns an id,
    // though nothing is queued for it.
    RoutineId id = s.nextRoutineId_++;
    // Like a real engine, a routine runs at once up to its first wait.
    if (!routine.begin()) return id;
    s.routines_.push_back({Ref<Component>(this), id, std::move(routine), s.time().frameCount});
    hadRoutines_ = true;
    return id;
}

void Component::stopRoutine(RoutineId id) {
    scene().stopRoutinesOf(*this, id);
}
void Component::stopAllRoutines() {
    scene().stopRoutinesOf(*this);
}

} // namespace engine
