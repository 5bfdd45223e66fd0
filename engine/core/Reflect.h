#pragma once
// Reflection of components: each component class registers once, with its authored fields and its
// named operations, so that content files can create it, fill its fields and bind buttons and
// delayed calls to its operations.
//
//   void Scenario1::reflect(Reflect<Scenario1>& r) {
//       r.base<ScenarioMain>();
//       r.field("sousage", &Scenario1::sousage).field("tutorialHand", &Scenario1::tutorialHand);
//       r.operation("playTutorialAnimation", &Scenario1::playTutorialAnimation);
//   }
//   registry.add<Scenario1>("Scenario1");
//
// Registration is explicit (each module has a register function), never by static initialisers.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// The optional argument of an operation called by name (a button binding, a delayed call).
using Arg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };

// What the content loader must read for a field.
enum class FieldKind {
    Bool, Int, Float, String, Vec2, Vec3, Color,
    IntList, FloatList, StringList, Vec3List, IntStringMap,
    ObjectRef,          // Ref<SceneObject>
    ComponentRef,       // Ref<T> of a component class T
    ObjectRefList,      // std::vector<Ref<SceneObject>>
    ComponentRefList,   // std::vector<Ref<T>>
    Custom,             // any other type; read by a converter registered with the content loader
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::type_index valueType = typeid(void);  // the member's C++ type
    std::function<void*(Component&)> address;  // where the member lives in a component
    // For reference fields: stores `target` into the Ref (for lists: into item `index`, growing the
    // list as needed) when it is of the right class; false when it is not.
    std::function<bool(void* member, Object* target, size_t index)> assignRef;
    // Copies the member's value from one component of the class to another (a Ref copies its handle).
    std::function<void(void* to, const void* from)> copy;
    // Makes a default value of the member's type on its own, outside any component: the content
    // loader converts an authored value into it once and copies it into every instance.
    std::function<std::shared_ptr<void>()> makeValue;
    // True when two values of the member's type are equal (a Ref compares its target); null for a
    // type without an equality.
    std::function<bool(const void* a, const void* b)> equals;
    // For reference fields: points every reference (every list item) whose target `replacement`
    // maps to another object at that object; targets it maps to nullptr stay as they are.
    std::function<void(void* member, const std::function<Object*(Object*)>& replacement)> remapRefs;
};

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
    std::string member;  // memberKey() of the member function, for operations without an argument
};

// An identity of a member function without an argument within one class and its bases: the member
// pointer's bytes (a function's address, or its virtual slot), the same however the class is named
// (&Derived::op of an inherited op is &Base::op). Delayed calls by member are matched with it.
template <class T>
[[nodiscard]] std::string memberKey(void (T::*member)()) {
    return std::string(reinterpret_cast<const char*>(&member), sizeof(member));
}

class ComponentType {
public:
    std::string name;
    const ComponentType* base = nullptr;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // null for abstract classes

    // Looks a field or operation up on this class and then on its bases.
    [[nodiscard]] const FieldInfo* findField(std::string_view fieldName) const;
    [[nodiscard]] const OperationInfo* findOperation(std::string_view operationName) const;
    // The operation registered for a member function (by its memberKey), or nullptr.
    [[nodiscard]] const OperationInfo* findOperationOfMember(std::string_view member) const;
    // True when this class is `other` or derives from it.
    [[nodiscard]] bool isA(const ComponentType& other) const;

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
};

// The object as a scene object, or nullptr when it is something else (a component).
[[nodiscard]] SceneObject* asSceneObject(Object* object);

// Converts between an Arg and what an operation expects; false when they do not fit.
[[nodiscard]] bool argFits(ArgKind expected, const Arg& given);

template <class T>
class Reflect;

class ComponentRegistry {
public:
    // The registry the whole program uses.
    static ComponentRegistry& global();

    // Registers class T under `name` by calling T::reflect (if T declares one).
    template <class T>
    ComponentType& add(std::string name);

    [[nodiscard]] const ComponentType* find(std::string_view name) const;
    [[nodiscard]] const ComponentType* find(std::type_index type) const;
    template <class T>
    [[nodiscard]] const ComponentType* typeOf() const { return find(std::type_index(typeid(T))); }
    [[nodiscard]] std::vector<const ComponentType*> all() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace engine

#include "engine/core/Reflect.inl"
