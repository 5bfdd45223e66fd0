#pragma once
// Template part of Reflect.h: deduces field kinds from member types and wraps member functions.

#include <cassert>
#include <concepts>
#include <type_traits>

namespace engine {

namespace reflect_detail {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsRefList : std::false_type {};
template <class T> struct IsRefList<std::vector<Ref<T>>> : std::true_type { using Target = T; };

template <class M>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<M, std::vector<int>>) return FieldKind::IntList;
    else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatList;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
    else if constexpr (std::is_same_v<M, std::vector<Vec3>>) return FieldKind::Vec3List;
    else if constexpr (std::is_same_v<M, std::map<int, std::string>>) return FieldKind::IntStringMap;
    else if constexpr (std::is_same_v<M, Ref<SceneObject>>) return FieldKind::ObjectRef;
    else if constexpr (IsRef<M>::value) return FieldKind::ComponentRef;
    else if constexpr (std::is_same_v<M, std::vector<Ref<SceneObject>>>) return FieldKind::ObjectRefList;
    else if constexpr (IsRefList<M>::value) return FieldKind::ComponentRefList;
    else return FieldKind::Custom;
}

// The object when it is of the class a reference field holds, else nullptr. Scene objects go through
// a function of the core, so that a component's reflect() needs no SceneObject header.
template <class Target>
Object* castTarget(Object* target) {
    if constexpr (std::is_same_v<Target, SceneObject>) return asSceneObject(target) ? target : nullptr;
    else return static_cast<Object*>(dynamic_cast<Target*>(target));
}

// Points the reference at what `replacement` maps its target to, when it maps it to anything of the
// reference's class.
template <class Target>
void remapRef(Ref<Target>& ref, const std::function<Object*(Object*)>& replacement) {
    Object* from = ref.object();
    if (!from) return;
    if (Object* to = replacement(from); to && castTarget<Target>(to)) ref = Ref<Target>::fromObject(to);
}

template <class A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else return ArgKind::String;
}

template <class A>
decltype(auto) argAs(const Arg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return static_cast<float>(std::get<float>(arg));
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        return std::string_view(std::get<std::string>(arg));
    } else {
        return std::get<D>(arg);
    }
}

}  // namespace reflect_detail

template <class T>
class Reflect {
public:
    explicit Reflect(ComponentType& type, const ComponentRegistry& registry) : type_(type), registry_(registry) {}

    // Declares the registered base class whose fields and operations T inherits.
    template <class B>
    Reflect& base() {
        static_assert(std::is_base_of_v<B, T>);
        type_.base = registry_.typeOf<B>();
        assert(type_.base && "Reflect::base: register the base class before the classes derived from it");
        return *this;
    }

    // Declares an authored field.
    template <class M>
    Reflect& field(std::string name, M T::*member) {
        using namespace reflect_detail;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = kindOf<M>();
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        info.valueType = typeid(M);
        static_assert(std::is_copy_assignable_v<M>, "Reflect::field: an authored field must be copyable");
        info.copy = [](void* to, const void* from) { *static_cast<M*>(to) = *static_cast<const M*>(from); };
        if constexpr (std::is_default_constructible_v<M>) info.makeValue = [] { return std::make_shared<M>(); };
        if constexpr (std::equality_comparable<M>)
            info.equals = [](const void* a, const void* b) {
                return *static_cast<const M*>(a) == *static_cast<const M*>(b);
            };
        if constexpr (IsRef<M>::value) {
            using Target = typename IsRef<M>::Target;
            info.assignRef = [](void* m, Object* target, size_t) {
                Object* typed = castTarget<Target>(target);
                if (target && !typed) return false;
                *static_cast<M*>(m) = Ref<Target>::fromObject(typed);
                return true;
            };
            info.remapRefs = [](void* m, const std::function<Object*(Object*)>& replacement) {
                remapRef(*static_cast<M*>(m), replacement);
            };
        } else if constexpr (IsRefList<M>::value) {
            using Target = typename IsRefList<M>::Target;
            info.assignRef = [](void* m, Object* target, size_t index) {
                Object* typed = castTarget<Target>(target);
                if (target && !typed) return false;
                auto& list = *static_cast<M*>(m);
                if (list.size() <= index) list.resize(index + 1);
                list[index] = Ref<Target>::fromObject(typed);
                return true;
            };
            info.remapRefs = [](void* m, const std::function<Object*(Object*)>& replacement) {
                for (Ref<Target>& ref : *static_cast<M*>(m)) remapRef(ref, replacement);
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // Declares an operation reachable by name: no argument, or one bool, int, float or text.
    Reflect& operation(std::string name, void (T::*fn)()) {
        type_.operations.push_back({std::move(name), ArgKind::None,
                                    [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); },
                                    memberKey(fn)});
        return *this;
    }
    template <class A>
    Reflect& operation(std::string name, void (T::*fn)(A)) {
        using namespace reflect_detail;
        type_.operations.push_back({std::move(name), argKindOf<A>(), [fn](Component& c, const Arg& a) {
                                        (static_cast<T&>(c).*fn)(argAs<A>(a));
                                    }});
        return *this;
    }

private:
    ComponentType& type_;
    const ComponentRegistry& registry_;
};

template <class T>
ComponentType& ComponentRegistry::add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    ComponentType& ref = *type;
    ref.name = name;
    ref.cppType = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        ref.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (requires(Reflect<T>& r) { T::reflect(r); }) {
        Reflect<T> r(ref, *this);
        T::reflect(r);
    }
    byType_[ref.cppType] = &ref;
    byName_[std::move(name)] = std::move(type);
    return ref;
}

}  // namespace engine
