/*
 * Places active child rects into grid cells, overwriting their anchors, size and position on each
 * Layout call.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) return columns;
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    const float width = (rect ? rect->Size().x : 0.0f) - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayoutGroup::Layout() {
    const int count = ColumnCount();
    int index = 0;
    for (Transform* child : GetTransform()->Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        // Skipped children take no index, so they leave no hole in the grid.
        if (rect == nullptr || !child->GetGameObject()->IsActiveSelf()) continue;
        const int column = index % count;
        const int row = index / count;
        ++index;
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->sizeDelta = cellSize;
        const float left = padding.left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
        // The pivot shifts the position within the cell, and y is negative because it runs down
        // from the top anchor.
        rect->anchoredPosition = {left + cellSize.x * rect->pivot.x, -(top + cellSize.y * (1.0f - rect->pivot.y))};
    }
}

}  // namespace engine
