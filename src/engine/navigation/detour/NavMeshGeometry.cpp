/*
 * Collects world-space triangles with their areas, and for boxes of the not-walkable area also an
 * upright volume to clear. AddBox and AddMesh append to the same flat arrays: vertices first, then
 * triangles whose indices are offset by the vertex count from before the call. Both keep faces
 * pointing outwards under a mirroring transform, but AddMesh relies on the winding it is given,
 * while AddBox derives it per face from the normal.
 */
#include "engine/navigation/detour/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

// Corner i of a box has x from bit 0, y from bit 1, z from bit 2 (set = the positive side).
struct Face {
    int corners[4];
    glm::vec3 normal;
};
// The corners go round the rim of each face, so two triangles from the first corner cover it. The
// turning sense differs between faces, and AddBox corrects it.
constexpr Face BOX_FACES[6] = {
    {{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}}, {{0, 1, 5, 4}, {0, -1, 0}},
    {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
};

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Convex hull of points in the ground plane (x, z), by the monotone chain.
std::vector<glm::vec2> GroundHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Positive for a counterclockwise turn in (x, z), zero for points in line. Popping on zero as
    // well drops duplicates and points along an edge.
    auto turn = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Walks back to close the other side. `lower` stops the popping from eating into the chain
    // built by the first pass.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry goes.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

int NavMeshGeometry::AddVertex(const glm::vec3& v) {
    _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    return VertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, int area) {
    _triangles.insert(_triangles.end(), {a, b, c});
    // Kept parallel to the triangles: entry i is the area of triangle i.
    _areas.push_back(area);
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area) {
    const glm::mat3 linear(toWorld);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // a flattened object has no faces
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale and
    // pointing outwards under mirroring.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));

    const glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 corners[8];
    const int first = VertexCount();
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local = center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                   (i & 4) ? half.z : -half.z);
        corners[i] = Apply(toWorld, local);
        AddVertex(corners[i]);
    }
    for (const Face& face : BOX_FACES) {
        const int* c = face.corners;
        const glm::vec3 outward = normalMatrix * face.normal;
        const glm::vec3 turn = glm::cross(corners[c[1]] - corners[c[0]], corners[c[2]] - corners[c[0]]);
        // For an untransformed box, face {0, 2, 6, 4} turns towards +x while its normal is -x, so
        // it is stored as 0, 6, 2 and 0, 4, 6.
        if (glm::dot(turn, outward) >= 0.0f) {
            AddTriangle(first + c[0], first + c[1], first + c[2], area);
            AddTriangle(first + c[0], first + c[2], first + c[3], area);
        } else {
            AddTriangle(first + c[0], first + c[2], first + c[1], area);
            AddTriangle(first + c[0], first + c[3], first + c[2], area);
        }
    }
    // The volume is the box's outline seen from above, stretched over its full height range, so
    // for a tilted box it covers more than the box itself.
    if (area == NavMesh::NOT_WALKABLE_AREA) {
        std::vector<glm::vec2> ground;
        BlockedVolume volume;
        volume.minY = std::numeric_limits<float>::max();
        volume.maxY = std::numeric_limits<float>::lowest();
        for (const glm::vec3& corner : corners) {
            ground.emplace_back(corner.x, corner.z);
            volume.minY = std::min(volume.minY, corner.y);
            volume.maxY = std::max(volume.maxY, corner.y);
        }
        const std::vector<glm::vec2> hull = GroundHull(std::move(ground));
        // A box seen edge-on has no ground area. Its triangles stay, but no volume is added.
        if (hull.size() < 3) return;
        for (const glm::vec2& p : hull) volume.footprint.insert(volume.footprint.end(), {p.x, 0.0f, p.y});
        _blocked.push_back(std::move(volume));
    }
}

bool NavMeshGeometry::AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices,
                              const std::vector<std::uint32_t>& indices, int area) {
    // Everything is checked before the first vertex is added, so a refused mesh leaves the
    // geometry unchanged.
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) return false;
    }
    // A mirroring transform turns the faces inside out; swap two corners to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    const int first = VertexCount();
    // Vertices that no index uses are added too, and they count in Bounds.
    for (const glm::vec3& v : vertices) AddVertex(Apply(toWorld, v));
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const int a = first + static_cast<int>(indices[i]);
        const int b = first + static_cast<int>(indices[i + 1]);
        const int c = first + static_cast<int>(indices[i + 2]);
        if (mirrored) {
            AddTriangle(a, c, b, area);
        } else {
            AddTriangle(a, b, c, area);
        }
    }
    return true;
}

// Without vertices the result is inverted, with bmin above bmax.
void NavMeshGeometry::Bounds(float* bmin, float* bmax) const {
    for (int axis = 0; axis < 3; ++axis) {
        bmin[axis] = std::numeric_limits<float>::max();
        bmax[axis] = std::numeric_limits<float>::lowest();
    }
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const int axis = static_cast<int>(i % 3);
        bmin[axis] = std::min(bmin[axis], _vertices[i]);
        bmax[axis] = std::max(bmax[axis], _vertices[i]);
    }
}

}  // namespace engine
