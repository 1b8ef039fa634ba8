#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// Lays out the active child rects of its node in a grid of equal cells, row by row from the
// top-left corner inside the padding. Children are anchored to the top-left corner and sized to
// the cell; their pivots are honoured. Layout runs every frame before drawing (LateUpdate) and
// on demand.
class GridLayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Padding padding;
    // A fixed number of columns; 0 fits as many as the width allows (at least one).
    int columns = 0;

    void Layout();
    // The column count Layout uses for the current size.
    int ColumnCount() const;

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};

}  // namespace engine
