#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh in the object's local space: three indices per triangle. It never belongs
// to a body (a mesh under a Rigidbody stays static and only follows its transform) and collides
// with bodies only. A collider without a mesh takes no part in physics.
class MeshCollider : public Collider {
public:
    ShapeType GetShapeType() const override { return ShapeType::Mesh; }
    // Around the mesh's vertices; empty at the object's position without a mesh.
    Bounds GetBounds() const override;

    // Refuses (logs, keeps the previous mesh, returns false) an index list that is not whole
    // triangles, that points past the vertices or whose vertices are not finite points.
    bool SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& GetVertices() const { return _vertices; }
    const std::vector<std::uint32_t>& GetIndices() const { return _indices; }
    bool HasMesh() const { return !_indices.empty(); }

private:
    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace engine
