/*
 * Gives each object a slot in one shared table, reusing the latest freed slot before growing the
 * table.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

using Slot = HandleTable::Slot;

struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays empty so that a zero handle is never live
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Handle HandleTable::acquire(Object* object) {
    Table& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growing may move the vector's storage, so the pointer and count behind the inline lookup
        // are renewed here; reusing a slot moves nothing.
        slots_ = t.slots.data();
        slotCount_ = t.slots.size();
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::release(Handle handle) {
    Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return;
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Handle {5, 1} stops matching once slot 5 reaches generation 2, and releasing it again
    // returns above, so the slot is not listed as free twice.
    ++slot.generation;
    ++releases_;
    t.freeSlots.push_back(handle.index);
    --t.live;
}

std::size_t HandleTable::liveCount() { return table().live; }

}  // namespace engine
