#pragma once
// GridLayout: arranges the active children of its object (those with a RectTransform, in sibling
// order) in a grid of equal cells inside its own rectangle. Cells fill along a row, then the next
// row; startCorner says where the first cell is and so which way rows and columns run. The block
// of cells is aligned inside the rectangle (less its padding). The layout pass arranges the grid
// every frame, before its children are placed; each child is anchored to the rectangle's top-left
// corner, sized to the cell, and centred in its cell.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

#include <string_view>
#include <vector>

namespace engine {

class RectTransform;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};  // kept free on the left and right (x), and top and bottom (y)
    int columns = 0;     // 0: as many as fit the rectangle's width
    GridCorner startCorner = GridCorner::UpperLeft;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;

    // Places the children now (the layout pass calls it every frame, with the grid's own rectangle).
    void arrange();
    void arrangeWithin(const Rect& ownRect);
    // The number of columns used for `childCount` children in a rectangle `width` wide.
    [[nodiscard]] int columnCount(int childCount, float width) const;
    [[nodiscard]] int columnCount(int childCount) const;

    static void reflect(Reflect<GridLayout>& r);

private:
    std::vector<RectTransform*> cells_;
};

// Authored names of the corners: "upperLeft", "upperRight", "lowerLeft", "lowerRight".
[[nodiscard]] bool parseGridCorner(std::string_view name, GridCorner& out);

}  // namespace engine
