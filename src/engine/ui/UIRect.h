#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units (x right, y up).
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open on the far edges, so rects that share an edge never both contain a point; an
    // empty rect (a node scaled to 0) contains nothing.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

}  // namespace engine
