#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// World-space triangles with a game area type per triangle: the input of a navigation-mesh build.
// Windings are kept such that cross(b - a, c - a) points out of the geometry.
class NavMeshGeometry {
public:
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area);
    // False, adding nothing, when the indices are not whole triples inside the vertex list.
    bool AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices,
                 const std::vector<std::uint32_t>& indices, int area);

    // A region whose walkable spans are cleared after rasterising: the footprint (a convex polygon
    // in the ground plane, x and z pairs) and height range of a box of the "Not Walkable" area.
    struct BlockedVolume {
        std::vector<float> footprint;  // x, y, z per corner with y unused, as Recast takes it
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    bool IsEmpty() const { return _triangles.empty(); }
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    const std::vector<float>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<int>& Areas() const { return _areas; }
    const std::vector<BlockedVolume>& BlockedVolumes() const { return _blocked; }
    void Bounds(float* bmin, float* bmax) const;

private:
    int AddVertex(const glm::vec3& v);
    void AddTriangle(int a, int b, int c, int area);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<int> _areas;
    std::vector<BlockedVolume> _blocked;
};

}  // namespace engine
