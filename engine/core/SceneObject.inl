#pragma once
// Template part of SceneObject.h.

#include "engine/core/Component.h"

#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T>
T* componentAs(Component* component) {
    // The engine and the game are linked as static libraries into one program, in which a class
    // has one type_info: its address tells the class without the comparison of the mangled names
    // that type_info's operator== may make (for every component that is not a T).
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (const auto& child : children_)
        child->getComponentsInChildren<T>(out, includeInactive);
}

} // namespace engine
