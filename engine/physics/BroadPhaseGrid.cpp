#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds covering more cells than this go to the wide list.
constexpr int64_t kMaxCellsPerId = 64;
// Cell coordinates further out than this would not fit the keys.
constexpr double kMaxCell = 1e9;
constexpr size_t kEntriesAtFirst = 4;

} // namespace

BroadPhaseGrid::Cells BroadPhaseGrid::cellsOf(const Rect& bounds) const {
    double x0 = std::floor(bounds.min.x / cellSize_), y0 = std::floor(bounds.min.y / cellSize_);
    double x1 = std::floor(bounds.max.x / cellSize_), y1 = std::floor(bounds.max.y / cellSize_);
    Cells cells;
    bool inRange = std::fabs(x0) < kMaxCell && std::fabs(y0) < kMaxCell && std::fabs(x1) < kMaxCell &&
                   std::fabs(y1) < kMaxCell && x0 <= x1 && y0 <= y1; // false for NaN too
    if (!inRange || (x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<double>(kMaxCellsPerId)) {
        cells.wide = true;
        return cells;
    }
    cells.x0 = static_cast<int32_t>(x0);
    cells.y0 = static_cast<int32_t>(y0);
    cells.x1 = static_cast<int32_t>(x1);
    cells.y1 = static_cast<int32_t>(y1);
    return cells;
}

void BroadPhaseGrid::insert(uint32_t id, const Cells& cells, const Rect& bounds) {
    if (id >= metInQuery_.size()) metInQuery_.resize(id + 1, 0);
    if (cells.wide) {
        wide_.push_back({id, bounds});
        return;
    }
    for (int32_t x = cells.x0; x <= cells.x1; ++x)
        for (int32_t y = cells.y0; y <= cells.y1; ++y) {
            std::vector<Entry>& entries = cells_[key(x, y)];
            // A new cell is made with room for a few: cells of a level hold one to a handful.
            if (entries.capacity() == 0) entries.reserve(kEntriesAtFirst);
            entries.push_back({id, bounds});
        }
}

BroadPhaseGrid::Cells BroadPhaseGrid::move(uint32_t id, const Cells& from, const Rect& bounds) {
    Cells to = cellsOf(bounds);
    bool sameCells =
        to.wide == from.wide && to.x0 == from.x0 && to.y0 == from.y0 && to.x1 == from.x1 && to.y1 == from.y1;
    if (!sameCells || to.wide) {
        remove(id, from);
        insert(id, to, bounds);
        return to;
    }
    // A shape moving inside its cells (most moves of a frame): only the bounds beside it change.
    for (int32_t x = to.x0; x <= to.x1; ++x)
        for (int32_t y = to.y0; y <= to.y1; ++y)
            for (Entry& e : cells_[key(x, y)])
                if (e.id == id) e.bounds = bounds;
    return to;
}

void BroadPhaseGrid::remove(uint32_t id, const Cells& cells) {
    auto drop = [id](std::vector<Entry>& entries) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) return;
        *it = entries.back();
        entries.pop_back();
    };
    if (cells.wide) {
        drop(wide_);
        return;
    }
    for (int32_t x = cells.x0; x <= cells.x1; ++x)
        for (int32_t y = cells.y0; y <= cells.y1; ++y) {
            auto it = cells_.find(key(x, y));
            if (it != cells_.end()) drop(it->second);
        }
}

bool BroadPhaseGrid::firstMeeting(uint32_t id) const {
    if (metInQuery_[id] == query_) return false;
    metInQuery_[id] = query_;
    return true;
}

} // namespace engine
