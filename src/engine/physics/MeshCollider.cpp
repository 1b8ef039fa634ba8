/*
 * Stores a triangle mesh in local space once every check on it has passed, and derives its world
 * box from the vertices its triangles use.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds MeshCollider::GetBounds() const {
    const Transform& transform = *GetTransform();
    if (!HasMesh()) return {transform.GetPosition(), glm::vec3(0.0f)};
    // Starts from a real vertex, because a box begun at the origin would always stretch to include
    // it. Going through the indices leaves out vertices that no triangle uses.
    Bounds bounds{transform.TransformPoint(_vertices[_indices[0]]), glm::vec3(0.0f)};
    for (std::uint32_t index : _indices) bounds.Encapsulate(transform.TransformPoint(_vertices[index]));
    return bounds;
}

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    const std::string& name = GetGameObject()->GetName();
    // An empty index list passes (0 % 3 is 0) and so removes the mesh: HasMesh() is false
    // afterwards.
    if (indices.size() % 3 != 0) {
        Log::Errorf("MeshCollider on '{}': {} indices are not whole triangles; mesh ignored", name, indices.size());
        return false;
    }
    for (const glm::vec3& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
            Log::Errorf("MeshCollider on '{}': a vertex is not a finite point; mesh ignored", name);
            return false;
        }
    }
    for (std::uint32_t index : indices) {
        // GetBounds indexes `_vertices` unchecked and relies on this: with 4 vertices, 3 passes
        // and 4 is refused.
        if (index >= vertices.size()) {
            Log::Errorf("MeshCollider on '{}': index {} is past the {} vertices; mesh ignored", name, index,
                        vertices.size());
            return false;
        }
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    MarkShapeChanged();
    return true;
}

}  // namespace engine
