#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as empty once its target has been
// destroyed, so delayed calls, tween callbacks and authored fields never touch freed memory.
//
//   Ref<SceneObject> sausage = ...;
//   if (SceneObject* s = sausage.get()) s->setActive(false);

#include "engine/core/Handle.h"

#include <type_traits>

namespace engine {

// Type-erased part of a Ref, so that the content loader can assign any Ref field.
class RefBase {
public:
    [[nodiscard]] bool alive() const { return object_ && HandleTable::resolve(handle_) == object_; }
    [[nodiscard]] Handle handle() const { return handle_; }
    [[nodiscard]] Object* object() const { return alive() ? object_ : nullptr; }
    void reset() { handle_ = {}; object_ = nullptr; }

protected:
    void assign(Object* o) {
        object_ = o;
        handle_ = o ? o->handle() : Handle{};
    }
    Handle handle_;
    Object* object_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(static_cast<Object*>(target)); }  // NOLINT: implicit on purpose
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) { assign(static_cast<Object*>(static_cast<T*>(other.get()))); }

    // A Ref to an object already known to be a T (the content loader checked it); no cast is made,
    // so T may be an incomplete type here.
    static Ref fromObject(Object* object) {
        Ref r;
        r.assign(object);
        return r;
    }

    // The target, or nullptr when it is empty or destroyed.
    [[nodiscard]] T* get() const { return alive() ? static_cast<T*>(object_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
};

}  // namespace engine
