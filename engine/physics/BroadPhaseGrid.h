#pragma once
// BroadPhaseGrid: a uniform grid of square cells over the plane, filing small integer ids (collider
// slots) by the cells their bounds cover, so that a query meets only the ids near a rectangle.
//
// Design notes:
// - Cells live in a hash map keyed by their integer coordinates: the plane has no edge. A cell
//   emptied by a moving shape keeps its memory, so steady frames do not allocate.
// - Bounds that would cover too many cells (or are not finite, or lie too far out for the cell
//   coordinates) go to one "wide" list that every query walks, so a huge or broken shape costs one
//   visit per query instead of thousands of cells.
// - Cells come from floor(coordinate / cellSize), which keeps order: bounds that overlap (edges
//   included) share a cell, and a point inside bounds lies in one of their cells.
// - Each cell keeps the bounds of its ids beside them, so a query rejects far ids without reading
//   anything else about them.

#include "engine/core/Math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class BroadPhaseGrid {
public:
    // The cells covered by one filed id.
    struct Cells {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0 when wide
        bool wide = false;
    };

    explicit BroadPhaseGrid(float cellSize) : cellSize_(cellSize) {}

    // The cells that bounds would be filed under.
    [[nodiscard]] Cells cellsOf(const Rect& bounds) const;
    // Files an id under `cells` (from cellsOf(bounds)).
    void insert(uint32_t id, const Cells& cells, const Rect& bounds);
    void remove(uint32_t id, const Cells& cells);
    // Refiles an id whose bounds changed; returns the new cells.
    Cells move(uint32_t id, const Cells& from, const Rect& bounds);

    // Calls visit(id) once for every id whose bounds overlap `bounds` (edges included).
    template <class Visit>
    void query(const Rect& bounds, Visit&& visit) const;

private:
    struct Entry {
        uint32_t id;
        Rect bounds;
    };

    [[nodiscard]] static uint64_t key(int32_t x, int32_t y) {
        return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
    }
    // True the first time an id is met in the current query.
    bool firstMeeting(uint32_t id) const;

    float cellSize_;
    std::unordered_map<uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> wide_;
    mutable std::vector<uint64_t> metInQuery_;  // per id: the query that last met it
    mutable uint64_t query_ = 0;
};

template <class Visit>
void BroadPhaseGrid::query(const Rect& bounds, Visit&& visit) const {
    ++query_;
    for (const Entry& e : wide_)
        if (e.bounds.overlaps(bounds)) visit(e.id);
    Cells range = cellsOf(bounds);
    auto visitCell = [&](const std::vector<Entry>& entries) {
        for (const Entry& e : entries)
            if (e.bounds.overlaps(bounds) && firstMeeting(e.id)) visit(e.id);
    };
    if (range.wide) {  // a query too wide for cells: every filed id
        for (const auto& cell : cells_)
            visitCell(cell.second);
        return;
    }
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t y = range.y0; y <= range.y1; ++y)
            if (auto it = cells_.find(key(x, y)); it != cells_.end()) visitCell(it->second);
}

}  // namespace engine
