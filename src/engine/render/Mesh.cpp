/*
 * Holds a mesh's vertex arrays, indices and sub-meshes, and marks when they change. Each array
 * setter replaces its data and bumps the revision, while the id stays fixed for the object's life.
 * Apart from an assert in SetSubMeshes, the setters do not compare the arrays, so these may
 * disagree while a mesh is being filled; IsValid checks them together. SetIndices resets the
 * sub-meshes, so SetSubMeshes comes after it, and RecalculateNormals needs positions and indices
 * set first.
 */
#include "engine/render/Mesh.h"

#include <cassert>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

std::uint64_t NextMeshId() {
    // Counting starts at 1: the first mesh gets 1, the next 2.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _positions(other._positions),
      _normals(other._normals),
      _colors(other._colors),
      _uvs(other._uvs),
      _indices(other._indices),
      _subMeshes(other._subMeshes),
      _bounds(other._bounds),
      _id(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    // Copies into a temporary and moves from it, so the move assignment keeps this id and bumps
    // the revision, and a copy that throws leaves this mesh as it was.
    if (this != &other) *this = Mesh(other);
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : _name(std::move(other._name)),
      _positions(std::move(other._positions)),
      _normals(std::move(other._normals)),
      _colors(std::move(other._colors)),
      _uvs(std::move(other._uvs)),
      _indices(std::move(other._indices)),
      _subMeshes(std::move(other._subMeshes)),
      _bounds(other._bounds),
      _id(NextMeshId()) {}

// Assignment keeps this mesh's identity and counts as a change of its contents.
Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    _name = std::move(other._name);
    _positions = std::move(other._positions);
    _normals = std::move(other._normals);
    _colors = std::move(other._colors);
    _uvs = std::move(other._uvs);
    _indices = std::move(other._indices);
    _subMeshes = std::move(other._subMeshes);
    _bounds = other._bounds;
    Changed();
    return *this;
}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    if (_positions.empty()) {
        _bounds = Bounds{};
    } else {
        // Seeded from a vertex, not from zero: x values of 5 and 7 give bounds from 5 to 7, not
        // from 0.
        glm::vec3 low = _positions.front(), high = _positions.front();
        for (const glm::vec3& p : _positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        _bounds = Bounds::FromMinMax(low, high);
    }
    Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    _uvs = std::move(uvs);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    _indices = std::move(indices);
    // Ranges made for the old indices may not fit the new ones.
    _subMeshes = {SubMesh{0, static_cast<std::uint32_t>(_indices.size())}};
    Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    // The loop variable goes unused where NDEBUG removes the assert.
    for ([[maybe_unused]] const SubMesh& s : subMeshes) {
        assert(s.indexStart + s.indexCount <= _indices.size() && s.indexCount % 3 == 0);
    }
    _subMeshes = std::move(subMeshes);
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_positions.size(), glm::vec3(0.0f));
    // Adding 2 on the left avoids unsigned wrap-around for an empty list and leaves out an
    // incomplete last triangle.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const std::uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // A triangle with an index out of range adds nothing.
        if (a >= _positions.size() || b >= _positions.size() || c >= _positions.size()) continue;
        // Left unnormalised: its length is twice the triangle's area, so a right triangle with
        // legs of 2 weighs 4 against 1 for one with legs of 1.
        const glm::vec3 n = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices that no triangle uses, or whose sums cancel, have no direction to scale, so
        // they point up instead of dividing by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

std::size_t Mesh::SubMeshTriangleCount(std::size_t subMesh) const {
    return subMesh < _subMeshes.size() ? _subMeshes[subMesh].indexCount / 3 : 0;
}

bool Mesh::IsValid(std::string* problem) const {
    auto fail = [problem](std::string text) {
        if (problem) *problem = std::move(text);
        return false;
    };
    const std::size_t n = _positions.size();
    if (!_normals.empty() && _normals.size() != n) return fail(fmt::format("{} normals for {} vertices", _normals.size(), n));
    if (!_colors.empty() && _colors.size() != n) return fail(fmt::format("{} colours for {} vertices", _colors.size(), n));
    if (!_uvs.empty() && _uvs.size() != n) return fail(fmt::format("{} uvs for {} vertices", _uvs.size(), n));
    if (_indices.size() % 3 != 0) return fail(fmt::format("{} indices are not whole triangles", _indices.size()));
    for (std::uint32_t index : _indices) {
        if (index >= n) return fail(fmt::format("index {} outside {} vertices", index, n));
    }
    for (const SubMesh& s : _subMeshes) {
        // Widened before adding, so the sum does not wrap at 32 bits where size_t is larger.
        if (s.indexStart + static_cast<std::size_t>(s.indexCount) > _indices.size() || s.indexCount % 3 != 0) {
            return fail(fmt::format("sub-mesh {}+{} outside {} indices", s.indexStart, s.indexCount, _indices.size()));
        }
    }
    return true;
}

}  // namespace engine
