/*
 * Arranges child rectangles in a grid by writing their anchors, pivot, size and position. arrange
 * passes the object's own rectangle to arrangeWithin, which gathers the cells, settles columns and
 * rows, aligns the block and places each cell. The layout walk calls arrangeWithin directly with
 * the rectangle it has just computed.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayout::columnCount(int childCount) const {
    const auto* rect = getComponent<RectTransform>();
    return columnCount(childCount, rect ? rect->size().x : 0);
}

int GridLayout::columnCount(int childCount, float rectWidth) const {
    if (columns > 0) return columns;
    const float width = rectWidth - 2 * padding.x;
    const float step = cellSize.x + spacing.x;
    // n cells need only n - 1 gaps, so one spacing is added before dividing: width 320, cell 100
    // and spacing 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2.
    const int fitting = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
    // The inner max keeps the clamp's bounds in order when there are no children.
    return std::clamp(fitting, 1, std::max(1, childCount));
}

void GridLayout::arrange() {
    if (const auto* own = getComponent<RectTransform>()) arrangeWithin(own->rect());
}

void GridLayout::arrangeWithin(const Rect& ownRect) {
    // Reused between frames: arranging allocates nothing once the grid has been seen.
    std::vector<RectTransform*>& cells = cells_;
    cells.clear();
    for (const auto& child : object().children()) {
        if (!child->activeSelf()) continue;
        if (auto* rect = child->getComponent<RectTransform>()) cells.push_back(rect);
    }
    if (cells.empty()) return;

    const int count = static_cast<int>(cells.size());
    const Vec2 area = ownRect.size();
    // Caps a fixed column count, so 3 children with columns at 5 are aligned as a block of 3.
    const int cols = std::min(columnCount(count, area.x), count);
    // Rounds up: 7 cells in 3 columns make 3 rows. cols is at least 1 here.
    const int rows = (count + cols - 1) / cols;
    const Vec2 step = cellSize + spacing;
    const Vec2 block{static_cast<float>(cols) * step.x - spacing.x, static_cast<float>(rows) * step.y - spacing.y};

    float left = padding.x;  // from the rectangle's left edge to the block's
    // Padding is equal on both sides, so it cancels out when centring.
    if (horizontalAlignment == HorizontalAlignment::Center) left = (area.x - block.x) * 0.5f;
    else if (horizontalAlignment == HorizontalAlignment::Right) left = area.x - padding.x - block.x;
    float top = padding.y;  // from the rectangle's top edge down to the block's
    if (verticalAlignment == VerticalAlignment::Middle) top = (area.y - block.y) * 0.5f;
    else if (verticalAlignment == VerticalAlignment::Bottom) top = area.y - padding.y - block.y;

    const bool rightToLeft = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool bottomUp = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Mirrors the index, so a short last row starts at the start corner's side: from the right
        // with 3 columns, cell 3 lands in column 2.
        const int col = rightToLeft ? cols - 1 - i % cols : i % cols;
        const int row = bottomUp ? rows - 1 - i / cols : i / cols;
        RectTransform& cell = *cells[static_cast<size_t>(i)];
        cell.anchorMin = cell.anchorMax = {0, 1};
        cell.pivot = {0.5f, 0.5f};
        cell.sizeDelta = cellSize;
        // y is negated because top counts down from the top-left anchor while y runs up.
        cell.setAnchoredPositionWithin(ownRect, {left + static_cast<float>(col) * step.x + cellSize.x * 0.5f,
                                  -(top + static_cast<float>(row) * step.y + cellSize.y * 0.5f)});
    }
}

bool parseGridCorner(std::string_view name, GridCorner& out) {
    // An unknown name leaves out unchanged.
    if (name == "upperLeft") out = GridCorner::UpperLeft;
    else if (name == "upperRight") out = GridCorner::UpperRight;
    else if (name == "lowerLeft") out = GridCorner::LowerLeft;
    else if (name == "lowerRight") out = GridCorner::LowerRight;
    else return false;
    return true;
}

void GridLayout::reflect(Reflect<GridLayout>& r) {
    r.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("padding", &GridLayout::padding)
        .field("columns", &GridLayout::columns)
        .field("startCorner", &GridLayout::startCorner)
        .field("horizontalAlignment", &GridLayout::horizontalAlignment)
        .field("verticalAlignment", &GridLayout::verticalAlignment);
}

}  // namespace engine
