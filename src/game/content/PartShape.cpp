#include "game/content/PartShape.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

namespace fidgo {
namespace {

constexpr int ROUND_SEGMENTS = 40;
constexpr float EDGE_RADIUS = 0.25f;

// A ring's (or disc's) outline points at angle steps, at one radius and height.
glm::vec3 OnCircle(float radius, int step, float y) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / ROUND_SEGMENTS;
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// An annulus prism (inner radius 0 makes a disc): top, bottom, outer wall, inner wall. Triangles
// wind so that their normal cross(b - a, c - a) points outward.
void Annulus(float inner, float outer, float thickness, std::vector<glm::vec3>& v, std::vector<std::uint32_t>& idx,
             bool topOnly) {
    const float top = 0, bottom = -thickness;
    const std::uint32_t base = static_cast<std::uint32_t>(v.size());
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
        v.push_back(OnCircle(outer, i, top));     // 0: outer top
        v.push_back(OnCircle(inner, i, top));     // 1: inner top
        v.push_back(OnCircle(outer, i, bottom));  // 2: outer bottom
        v.push_back(OnCircle(inner, i, bottom));  // 3: inner bottom
    }
    auto at = [base](int i, int corner) { return base + static_cast<std::uint32_t>((i % ROUND_SEGMENTS) * 4 + corner); };
    // A disc's centre collapses half of each top and bottom quad: leave such slivers out.
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (glm::length(glm::cross(v[b] - v[a], v[c] - v[a])) > 1e-8f) idx.insert(idx.end(), {a, b, c});
    };
    auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    };
    for (int i = 0; i < ROUND_SEGMENTS; ++i) {
        const int j = i + 1;
        // Seen from above, angle steps run clockwise (from +z toward +x), so outer, next outer,
        // next inner, inner winds with an upward normal.
        quad(at(i, 0), at(j, 0), at(j, 1), at(i, 1));
        if (topOnly) continue;
        quad(at(i, 3), at(j, 3), at(j, 2), at(i, 2));  // bottom faces down
        quad(at(i, 2), at(j, 2), at(j, 0), at(i, 0));  // outer wall faces out
        if (inner > 0) quad(at(i, 1), at(j, 1), at(j, 3), at(i, 3));  // inner wall faces the hole
    }
}

}  // namespace

bool PartShape::ParseKind(const std::string& name, Kind& out) {
    if (name == "box") {
        out = Kind::Box;
    } else if (name == "disc") {
        out = Kind::Disc;
    } else if (name == "ring") {
        out = Kind::Ring;
    } else {
        return false;
    }
    return true;
}

bool PartShape::Contains(const glm::vec2& p, float margin) const {
    switch (kind) {
        case Kind::Box: return std::abs(p.x) <= size.x / 2 - margin && std::abs(p.y) <= size.y / 2 - margin;
        case Kind::Disc: return std::hypot(p.x, p.y) <= radius - margin;
        case Kind::Ring: {
            const float r = std::hypot(p.x, p.y);
            return r <= radius - margin && r >= innerRadius + margin;
        }
    }
    return false;
}

glm::vec2 PartShape::HalfExtents() const { return kind == Kind::Box ? size / 2.0f : glm::vec2(radius); }

engine::Mesh PartShape::VisualMesh() const {
    if (kind == Kind::Box) {
        const engine::Mesh box = engine::MeshBuilder::RoundedBox({size.x, thickness, size.y}, EDGE_RADIUS, 2);
        return engine::MeshBuilder::Transformed(box, glm::translate(glm::mat4(1), {0, -thickness / 2, 0}));
    }
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    Annulus(kind == Kind::Ring ? innerRadius : 0, radius, thickness, vertices, indices, false);
    engine::Mesh mesh("Part");
    // Split every triangle so that flat faces get flat normals.
    std::vector<glm::vec3> flat;
    std::vector<std::uint32_t> flatIndices;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        flat.push_back(vertices[indices[i]]);
        flatIndices.push_back(static_cast<std::uint32_t>(i));
    }
    mesh.SetPositions(std::move(flat));
    mesh.SetIndices(std::move(flatIndices));
    mesh.RecalculateNormals();
    return mesh;
}

void PartShape::TopTriangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const {
    if (kind == Kind::Box) {
        const float x = size.x / 2, z = size.y / 2;
        const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    Annulus(kind == Kind::Ring ? innerRadius : 0, radius, thickness, vertices, indices, true);
}

}  // namespace fidgo
