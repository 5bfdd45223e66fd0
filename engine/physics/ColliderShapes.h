#pragma once
// ColliderShapes: the world shapes of a physics world's colliders, kept between steps. A shape is
// built again only when its object's placement (Transform::placementStamp), its authored inputs
// (Collider2D::shapeInputs) or its trigger flag changed, so still colliders cost a few comparisons
// per step. Shapes are filed in two uniform grids, one of triggers and one of solids, so that the
// trigger pairs of a moved collider and the colliders under a point are found among its neighbours.
//
// Each collider holds one slot while it is in the world; a slot number stays the same until the
// collider leaves, and is then given to a later one.

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Geometry2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class ColliderShapes {
public:
    ColliderShapes();

    struct Slot {
        Collider2D* collider = nullptr;  // nullptr: a free slot
        uint32_t serial = 0;            // the collider's join order in the world
        WorldShape shape;
        ShapeBuffer parts;  // the shape's polygon parts
        // What the shape was built from.
        bool built = false;
        uint64_t placementStamp = 0;
        Collider2D::ShapeInputs inputs;
        bool isTrigger = false;
        // Where it is filed (not filed while its shape is empty).
        bool filed = false;
        BroadPhaseGrid::Cells cells;
        // Kept by the physics world: set when the shape was built again or the slot was taken, cleared
        // once the world has tested the slot's pairs.
        bool changed = true;
        bool live = false;  // taking part in the world's last step
    };

    uint32_t add(Collider2D& collider, uint32_t serial);
    void remove(uint32_t slot);
    // Builds again every shape whose placement or inputs changed since it was built, and refiles it.
    void refresh();
    // The same for one taken slot.
    void refresh(uint32_t slot) {
        if (stale(slots_[slot])) build(slot);
    }

    [[nodiscard]] Slot& operator[](uint32_t slot) { return slots_[slot]; }
    [[nodiscard]] const Slot& operator[](uint32_t slot) const { return slots_[slot]; }
    // Slots, free ones included (slot numbers run below this).
    [[nodiscard]] uint32_t slotCount() const { return static_cast<uint32_t>(slots_.size()); }
    // Colliders held.
    [[nodiscard]] size_t size() const { return slots_.size() - free_.size(); }

    // Calls visit(slot) once for each filed slot near `bounds` (in a grid cell they cover): triggers,
    // and solids too when `withSolids`. Visits are in no particular order and include slots whose
    // shapes do not touch `bounds`.
    template <class Visit>
    void forEachNear(const Rect& bounds, bool withSolids, Visit&& visit) const {
        triggers_.query(bounds, visit);
        if (withSolids) solids_.query(bounds, visit);
    }

private:
    [[nodiscard]] bool stale(const Slot& slot) const;
    void build(uint32_t slot);
    void unfile(uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    BroadPhaseGrid triggers_, solids_;
};

}  // namespace engine
