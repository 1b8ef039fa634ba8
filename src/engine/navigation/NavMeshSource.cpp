/*
 * Stores the geometry and area type that NavMeshSurface::BuildNavMesh reads. The setters touch
 * only this component, so a change reaches the mesh at the next build.
 */
#include "engine/navigation/NavMeshSource.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshSource::SetBox(const glm::vec3& center, const glm::vec3& size) {
    _shape = ShapeType::Box;
    _center = center;
    _size = size;
    _vertices.clear();
    _indices.clear();
}

// Indices are not checked here; a build skips a bad mesh with a warning.
void NavMeshSource::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    _shape = ShapeType::Mesh;
    _vertices = std::move(vertices);
    _indices = std::move(indices);
}

// The -1 that NavMesh::GetAreaFromName gives for an unknown name is rejected here too.
void NavMeshSource::SetArea(int area) {
    if (area < 0 || area >= NavMesh::AREA_COUNT) {
        Log::Warningf("NavMeshSource on '{}': area {} is outside 0..{}; keeping area {}",
                      GetGameObject() ? GetGameObject()->GetName() : std::string(), area,
                      NavMesh::AREA_COUNT - 1, _area);
        return;
    }
    _area = area;
}

}  // namespace engine
