/*
 * Finds component classes, their fields and operations by name, C++ type or member key, and checks
 * arguments against what an operation takes. Lookups on a class follow the `base` pointers upwards
 * from the class itself, so a derived entry hides a base entry of the same name. The registry's
 * name map owns the types; its type map only points at them.
 */
#include "engine/core/Reflect.h"

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"

namespace engine {

const FieldInfo* ComponentType::findField(std::string_view fieldName) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view operationName) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (op.name == operationName) return &op;
    return nullptr;
}

// Entries with an empty key are skipped, so an empty `member` finds nothing rather than the first
// operation registered without a key.
const OperationInfo* ComponentType::findOperationOfMember(std::string_view member) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (!op.member.empty() && op.member == member) return &op;
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

SceneObject* asSceneObject(Object* object) { return dynamic_cast<SceneObject*>(object); }

bool argFits(ArgKind expected, const Arg& given) {
    switch (expected) {
        case ArgKind::None: return true;  // an argument given to an operation without one is ignored
        case ArgKind::Bool: return std::holds_alternative<bool>(given);
        case ArgKind::Int: return std::holds_alternative<int>(given);
        // An int also fits where a float is expected, but not the reverse: 2 fits Float, 2.5 does
        // not fit Int.
        case ArgKind::Float: return std::holds_alternative<float>(given) || std::holds_alternative<int>(given);
        case ArgKind::String: return std::holds_alternative<std::string>(given);
    }
    return false;
}

ComponentRegistry& ComponentRegistry::global() {
    // Built on the first call, with Camera already in it.
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        r.add<Camera>("Camera");
        return r;
    }();
    return registry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    // The map is ordered, so the list comes out sorted by name.
    for (const auto& [name, type] : byName_) out.push_back(type.get());
    return out;
}

}  // namespace engine
