/*
 * Lays out five cells in a 400 by 400 grid and compares their world rects with corners worked out
 * by hand, first with a fixed column count and then with one derived from the width. The y axis
 * points up, so each new row has a smaller y.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace ui_test {
namespace {

using engine::GridLayoutGroup;
using engine::RectTransform;

class GridLayoutGroupTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The grid's top-left corner at canvas (100, 1000).
        gridRect = Node("grid", canvas, {300, 800}, {400, 400});
        grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding.left = 7;
        grid->padding.top = 3;
        for (int i = 0; i < 5; ++i) cells[i] = RectTransform::CreateNode("cell", gridRect);
    }
    void ExpectCellAt(int index, glm::vec2 topLeft) {
        const engine::UIRect rect = cells[index]->GetWorldRect();
        EXPECT_NEAR(rect.min.x, topLeft.x, 1e-3f) << index;
        EXPECT_NEAR(rect.max.y, topLeft.y, 1e-3f) << index;
        EXPECT_NEAR(rect.Size().x, 100.0f, 1e-3f) << index;
        EXPECT_NEAR(rect.Size().y, 50.0f, 1e-3f) << index;
    }

    RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectTransform* cells[5] = {};
};

TEST_F(GridLayoutGroupTest, FixedColumnsFillRowsFromTheTopLeftSkippingInactiveChildren) {
    grid->columns = 2;
    cells[1]->GetGameObject()->SetActive(false);
    // A pivot in the corner must not shift the cell, so its top-left is still expected at (107,
    // 942).
    cells[3]->pivot = {0, 1};
    Frames(1);
    // The first corner is (100 + 7, 1000 - 3). Columns step by 100 + 10 and rows by 50 + 5, and
    // the inactive cell 1 leaves no gap.
    ExpectCellAt(0, {107, 997});
    ExpectCellAt(2, {217, 997});
    ExpectCellAt(3, {107, 942});
    ExpectCellAt(4, {217, 942});
}

TEST_F(GridLayoutGroupTest, FlexibleColumnsFitTheWidth) {
    // (400 - 7 + 10) / 110 = 3 columns.
    EXPECT_EQ(grid->ColumnCount(), 3);
    grid->Layout();
    ExpectCellAt(2, {327, 997});
    ExpectCellAt(3, {107, 942});
    gridRect->sizeDelta.x = 50;
    // (50 - 7 + 10) / 110 is below one, yet one column remains.
    EXPECT_EQ(grid->ColumnCount(), 1);
}

}  // namespace
}  // namespace ui_test
