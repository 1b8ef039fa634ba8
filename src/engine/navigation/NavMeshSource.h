#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// A piece of geometry that a NavMeshSurface above it builds its mesh from: a box or a triangle
// mesh in this object's local space, with the area type its walkable faces get (0..31, see
// NavMesh). Geometry of the area NOT_WALKABLE_AREA blocks the mesh and is never walked on.
class NavMeshSource : public Component {
public:
    enum class ShapeType { Box, Mesh };

    ShapeType GetShape() const { return _shape; }
    void SetBox(const glm::vec3& center, const glm::vec3& size);
    const glm::vec3& GetCenter() const { return _center; }
    const glm::vec3& GetSize() const { return _size; }

    // Triangles as index triples into `vertices`. A face is walkable when its normal,
    // cross(b - a, c - a), points up within the surface's maximum slope (the game's front faces,
    // clockwise seen from the front in its left-handed frame).
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& GetVertices() const { return _vertices; }
    const std::vector<std::uint32_t>& GetIndices() const { return _indices; }

    int GetArea() const { return _area; }
    // An area outside 0..31 is reported and ignored.
    void SetArea(int area);

private:
    ShapeType _shape = ShapeType::Box;
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    int _area = 0;
};

}  // namespace engine
