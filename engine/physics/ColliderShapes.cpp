#include "engine/physics/ColliderShapes.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// World units per grid cell: about the size of a level's pieces, a screen being 19.2 x 10.8.
constexpr float kCellSize = 2.0f;
// The slots a world starts with: a level of a few dozen colliders never grows them.
constexpr size_t kSlotsAtFirst = 64;

} // namespace

ColliderShapes::ColliderShapes() : triggers_(kCellSize), solids_(kCellSize) {
    // A level's colliders join in one frame: room for them at once instead of a move of every
    // slot (its shape's buffers included) at each doubling.
    slots_.reserve(kSlotsAtFirst);
}

uint32_t ColliderShapes::add(Collider2D& collider, uint32_t serial) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.collider = &collider;
    slot.serial = serial;
    slot.built = false;
    slot.changed = true;
    slot.live = false;
    return index;
}

void ColliderShapes::remove(uint32_t index) {
    unfile(index);
    Slot& slot = slots_[index];
    slot.collider = nullptr;
    slot.serial = 0;
    slot.built = false;
    free_.push_back(index);
}

bool ColliderShapes::stale(const Slot& slot) const {
    const Collider2D& c = *slot.collider;
    return !slot.built || slot.placementStamp != c.transform().placementStamp() ||
           slot.isTrigger != c.isTrigger || slot.inputs != c.shapeInputs();
}

void ColliderShapes::refresh() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].collider) refresh(i);
}

void ColliderShapes::build(uint32_t index) {
    Slot& slot = slots_[index];
    const Collider2D& c = *slot.collider;
    if (slot.isTrigger != c.isTrigger) unfile(index); // it goes to the other grid
    slot.placementStamp = c.transform().placementStamp();
    slot.inputs = c.shapeInputs();
    slot.isTrigger = c.isTrigger;
    slot.parts.clear();
    slot.shape = c.worldShape(slot.parts);
    slot.built = true;
    slot.changed = true;
    if (slot.shape.empty()) {
        unfile(index);
        return;
    }
    BroadPhaseGrid& grid = slot.isTrigger ? triggers_ : solids_;
    if (slot.filed) {
        slot.cells = grid.move(index, slot.cells, slot.shape.bounds);
        return;
    }
    slot.cells = grid.cellsOf(slot.shape.bounds);
    grid.insert(index, slot.cells, slot.shape.bounds);
    slot.filed = true;
}

void ColliderShapes::unfile(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.filed) return;
    (slot.isTrigger ? triggers_ : solids_).remove(index, slot.cells);
    slot.filed = false;
}

} // namespace engine
