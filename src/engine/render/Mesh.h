#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/physics/Bounds.h"

namespace engine {

// Triangles in model space: positions, normals, optional vertex colours (which tint the
// material's colour) and texture coordinates, and indices split into sub-meshes (one per
// material of a renderer). Front faces wind clockwise seen from outside, as the left-handed frame
// has it: cross(b - a, c - a) points along the outward normal.
//
// Every change bumps the revision, so a drawing backend knows when to upload again. A copy is a
// new mesh with its own id.
class Mesh {
public:
    struct SubMesh {
        std::uint32_t indexStart = 0;
        std::uint32_t indexCount = 0;
        friend bool operator==(const SubMesh&, const SubMesh&) = default;
    };

    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }

    // Positions recompute the bounds. Normals, colours and uvs are either empty or one per vertex.
    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUvs(std::vector<glm::vec2> uvs);
    // Replaces the indices and makes them one sub-mesh.
    void SetIndices(std::vector<std::uint32_t> indices);
    // Sub-meshes must lie inside the indices and hold whole triangles.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();

    std::size_t VertexCount() const { return _positions.size(); }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    std::size_t SubMeshTriangleCount(std::size_t subMesh) const;
    const Bounds& GetBounds() const { return _bounds; }

    // Whether the arrays agree: attribute sizes, whole triangles, indices inside the vertices,
    // sub-meshes inside the indices. `problem` names the first disagreement.
    bool IsValid(std::string* problem = nullptr) const;

    std::uint64_t Id() const { return _id; }
    std::uint64_t Revision() const { return _revision; }

private:
    void Changed() { ++_revision; }

    std::string _name;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _revision = 1;
};

}  // namespace engine
