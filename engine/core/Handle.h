#pragma once
// Generation-checked handles to engine objects (scene objects and components).
//
// Every Object takes a slot in one table when it is constructed and gives it back when it is
// destroyed; the slot's generation then moves on, so a Handle kept past its object's life reads as
// dead instead of pointing at freed or reused memory. Main thread only.

#include <cstddef>
#include <cstdint>

namespace engine {

struct Handle {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    [[nodiscard]] constexpr bool isNull() const { return index == 0; }
};

class Object;

// The table behind every handle.
class HandleTable {
public:
    static Handle acquire(Object* object);
    static void release(Handle handle);
    // The object a handle names, or nullptr once that object is gone. Inline: hot loops resolve a
    // handle per element.
    [[nodiscard]] static Object* resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Live objects, for diagnostics and leak checks in tests.
    [[nodiscard]] static std::size_t liveCount();
    // Moves on whenever an object is destroyed: a pointer resolved from a handle stays right while
    // this reads the same as when it was resolved (a hot loop may resolve a handle once for many).
    [[nodiscard]] static uint64_t releaseCount() { return releases_; }

    // One slot of the table (Handle.cpp keeps them).
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    static inline const Slot* slots_ = nullptr; // the table's slots, kept by Handle.cpp
    static inline std::size_t slotCount_ = 0;
    static inline uint64_t releases_ = 0;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : handle_(HandleTable::acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::release(handle_); }

    [[nodiscard]] Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace engine
