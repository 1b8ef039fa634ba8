#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace fidgo {

// The outline of a platform part, in its own frame: the top face lies at y = 0, the part
// reaches down by its thickness. Boxes (width along x, depth along z), discs and rings.
class PartShape {
public:
    enum class Kind { Box, Disc, Ring };

    Kind kind = Kind::Box;
    glm::vec2 size{1, 1};  // box
    float radius = 1;      // disc; outer radius of a ring
    float innerRadius = 0; // ring
    float thickness = 1.2f;

    // Whether (x, z) lies on the top face at least `margin` inside its edges.
    bool Contains(const glm::vec2& point, float margin) const;
    // The half extents of the top face's bounding box.
    glm::vec2 HalfExtents() const;
    // The visible body: rounded where the shape allows.
    engine::Mesh VisualMesh() const;
    // The walkable top for navigation, as a triangle list.
    void TopTriangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const;

    static bool ParseKind(const std::string& name, Kind& out);
};

}  // namespace fidgo
