/*
 * Builds meshes in code and derives new meshes from existing ones. Round shapes describe a profile
 * from bottom to top (the torus a closed circle), which Revolve sweeps about the y axis into a
 * shared Geometry; Cap adds flat discs, while the box and the plane lay out their own grids.
 * Geometry collects vertices first and triangles second, because Triangle reads the positions and
 * normals behind its indices to choose the winding. Build then hands the arrays to a Mesh.
 * Transformed, Merge and Colored work on finished meshes and leave their inputs unchanged.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Vertices and triangles under construction. Triangles are turned to face along their vertices'
// normals, so the shapes below need not track winding; triangles without area are dropped
// (the poles of round shapes).
class Geometry {
public:
    // Returns the index of the new vertex. Callers rely on indices rising by one per call and work
    // out grid neighbours from the first one.
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // All three vertices must already exist. The cross product is as long as twice the triangle's
    // area, so the test on its square drops areas below about 5e-8. The vertices of a dropped
    // triangle stay in the mesh.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, face) < 1e-14f) return;
        // The summed vertex normals say which side is outside. If the face points the other way,
        // swapping two corners reverses it.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // The corners must go around the quad in order, since it is split along a-c. Where two
    // neighbours coincide at a pole, one half has no area and is dropped, and the other closes the
    // shape.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the arrays out, so a Geometry is good for one Build.
    Mesh Build(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetPositions(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUvs(std::move(uvs));
        mesh.SetIndices(std::move(indices));
        return mesh;
    }

    // The first three arrays run in parallel, one entry per vertex; indices holds three entries
    // per triangle.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// A point of a profile turned about the y axis: its distance from the axis, its height, and its
// normal in the (outward, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Angle 0 is +z; a positive angle turns toward +x.
glm::vec3 AroundY(float radius, float y, float angle) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Needs at least one segment and profile normals that are not zero, because they are normalized.
// It may be called on a Geometry that already holds vertices, as `first` shifts its indices.
void Revolve(Geometry& g, const std::vector<ProfilePoint>& profile, int segments) {
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the seam. 12 segments make 13 vertices per ring.
    const std::size_t ring = static_cast<std::size_t>(segments) + 1;
    const auto first = static_cast<std::uint32_t>(g.positions.size());
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        // v follows the point's number in the profile, not the distance along it, so long and
        // short bands get equal shares of the texture.
        const float v = profile.size() > 1 ? static_cast<float>(k) / static_cast<float>(profile.size() - 1) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 normal = glm::normalize(AroundY(p.normalOut, p.normalUp, angle));
            g.Vertex(AroundY(p.radius, p.y, angle), normal, {static_cast<float>(j) / segments, v});
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        for (int j = 0; j < segments; ++j) {
            // a is on ring k and d straight above it on the next ring. With 12 segments, k = 1 and
            // j = 0 give a = first + 13 and d = first + 26.
            const auto a = static_cast<std::uint32_t>(first + k * ring + j);
            const auto d = static_cast<std::uint32_t>(a + ring);
            g.Quad(a, a + 1, d + 1, d);
        }
    }
}

// A flat disc at height y facing up or down.
void Cap(Geometry& g, float y, float radius, bool up, int segments) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = g.Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(g.positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float angle = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
        g.Vertex(AroundY(radius, y, angle), normal, {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
    }
    for (int j = 0; j < segments; ++j) g.Triangle(centre, first + j, first + j + 1);
}

// A quarter circle from the equator (latitude 0) to a pole (latitude ±90°) in `rings` steps,
// around a centre at height centreY.
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, bool toNorth) {
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(toNorth ? k : rings - k) / static_cast<float>(rings);
        const float latitude = (toNorth ? 1.0f : -1.0f) * t * PI * 0.5f;
        // On a circle the cosine and sine of the latitude are both the point's offset per unit of
        // radius and its unit normal.
        const float c = std::cos(latitude), s = std::sin(latitude);
        profile.push_back({radius * c, centreY + radius * s, c, s});
    }
}

int AtLeast(int value, int minimum) { return std::max(value, minimum); }

}  // namespace

// Lays a grid over each face of the sharp box, then pulls every grid point onto the rounded
// surface. The faces share no vertices.
Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The radius cannot exceed half the shortest side, or the bands from opposite sides would
    // overlap. A side of length 0 therefore forces a sharp box.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) segments = 0;
    segments = std::max(segments, 0);
    // Grid coordinates along one axis: the rounded band on each side in `segments` steps, and
    // the flat span between. A sharp box needs only the two faces' edges.
    auto coordinates = [&](float h) {
        // The values rise from -h to h. For h = 0.5, radius 0.1 and 2 segments they are -0.5,
        // -0.471, -0.4, 0.4, 0.471, 0.5. If the radius equals h, the two middle values coincide
        // and the strip between them is dropped as having no area.
        std::vector<float> c;
        for (int i = 0; i <= segments; ++i) {
            const float a = segments > 0 ? 0.5f * PI * static_cast<float>(i) / segments : 0.5f * PI;
            c.push_back(-h + radius - radius * std::cos(a));
        }
        for (int i = segments; i >= 0; --i) {
            const float a = segments > 0 ? 0.5f * PI * static_cast<float>(i) / segments : 0.5f * PI;
            c.push_back(h - radius + radius * std::cos(a));
        }
        if (segments == 0) c = {-h, h};
        return c;
    };
    const std::array<std::vector<float>, 3> axes{coordinates(half.x), coordinates(half.y), coordinates(half.z)};
    const glm::vec3 inner = half - glm::vec3(radius);

    Geometry g;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes in cyclic order; the grid runs along them.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto& cu = axes[u];
            const auto& cv = axes[v];
            glm::vec3 faceNormal(0.0f);
            faceNormal[axis] = side;
            const auto first = static_cast<std::uint32_t>(g.positions.size());
            for (std::size_t i = 0; i < cu.size(); ++i) {
                for (std::size_t j = 0; j < cv.size(); ++j) {
                    glm::vec3 p(0.0f);
                    p[axis] = side * half[axis];
                    p[u] = cu[i];
                    p[v] = cv[j];
                    // The rounded box is every point within `radius` of an inner box. The nearest
                    // inner point gives the direction to push along: with half sides 0.5 and
                    // radius 0.1, (0.5, 0.5, 0) has core (0.4, 0.4, 0) and lands at (0.471, 0.471,
                    // 0). On the flat span the point stays where it was.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    const glm::vec3 out = p - core;
                    const float length = glm::length(out);
                    // With radius 0 the core is the point itself and `out` has no direction, so
                    // the face's own normal is used.
                    const glm::vec3 normal = length > 1e-6f && radius > 0.0f ? out / length : faceNormal;
                    const glm::vec3 position = radius > 0.0f ? core + normal * radius : p;
                    // The uvs count grid steps, not distance, so a rounded band takes as much
                    // texture as the flat span. There are at least two coordinates per axis, so
                    // the divisors are not 0.
                    g.Vertex(position, normal,
                             {static_cast<float>(i) / (cu.size() - 1), static_cast<float>(j) / (cv.size() - 1)});
                }
            }
            const auto stride = static_cast<std::uint32_t>(cv.size());
            for (std::uint32_t i = 0; i + 1 < cu.size(); ++i) {
                for (std::uint32_t j = 0; j + 1 < cv.size(); ++j) {
                    // Vertex (i, j) of this face is at first + i * stride + j.
                    const std::uint32_t a = first + i * stride + j;
                    g.Quad(a, a + 1, a + stride + 1, a + stride);
                }
            }
        }
    }
    return g.Build("RoundedBox");
}

// The wall and the base take the same clamped segment count, so their rims meet point for point.
Mesh MeshBuilder::Dome(float radius, int segments, int rings, bool base) {
    segments = AtLeast(segments, 3);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, radius, 0.0f, AtLeast(rings, 1), true);
    Geometry g;
    Revolve(g, profile, segments);
    if (base) Cap(g, 0.0f, radius, false, segments);
    return g.Build("Dome");
}

// Runs from the south pole to the north pole as a single profile. The defaults give 9 profile
// points and 8 bands, the two at the poles with 12 triangles and the other six with 24: 168 in
// all.
Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    rings = AtLeast(rings, 1);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, radius, 0.0f, rings, false);
    profile.pop_back();  // the equator starts the northern arc
    AppendArc(profile, radius, 0.0f, rings, true);
    Geometry g;
    Revolve(g, profile, AtLeast(segments, 3));
    return g.Build("Sphere");
}

// Both equators stay in the profile, and the band between them is the straight body. By default
// halfBody is 0.5, which puts the poles at y = -1 and 1. A height of 2 * radius or less collapses
// the band and leaves a sphere of the full radius.
Mesh MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    rings = AtLeast(rings, 1);
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    AppendArc(profile, radius, -halfBody, rings, false);
    AppendArc(profile, radius, halfBody, rings, true);
    Geometry g;
    Revolve(g, profile, AtLeast(segments, 3));
    return g.Build("Capsule");
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    Geometry g;
    // The wall's normals point straight out, apart from the caps' vertical ones.
    Revolve(g, {{radius, -h, 1.0f, 0.0f}, {radius, h, 1.0f, 0.0f}}, segments);
    Cap(g, h, radius, true, segments);
    Cap(g, -h, radius, false, segments);
    return g.Build("Cylinder");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float slant = std::sqrt(radius * radius + height * height);
    // The normal is perpendicular to the slanted side: radius 3 and height 4 give a slant of 5,
    // out 0.8 and up 0.6. The fallback avoids dividing by 0 when both are 0.
    const float out = slant > 0.0f ? height / slant : 1.0f, up = slant > 0.0f ? radius / slant : 0.0f;
    Geometry g;
    // The apex is a whole ring of vertices in one place, each with the normal of its own
    // direction, so the shading stays round up to the tip.
    Revolve(g, {{radius, 0.0f, out, up}, {0.0f, height, out, up}}, segments);
    Cap(g, 0.0f, radius, false, segments);
    return g.Build("Cone");
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    sides = AtLeast(sides, 3);
    std::vector<ProfilePoint> profile;
    // The last point repeats the first, closing the tube with v = 1 beside v = 0.
    for (int k = 0; k <= sides; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / sides;
        profile.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a), std::cos(a), std::sin(a)});
    }
    Geometry g;
    Revolve(g, profile, AtLeast(segments, 3));
    return g.Build("Torus");
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1);
    Geometry g;
    const auto stride = static_cast<std::uint32_t>(subdivisions + 1);
    // u runs along x and v along z. With 2 subdivisions the stride is 3, and the square at i = 1,
    // j = 0 uses vertices 3, 4, 7 and 6.
    for (int i = 0; i <= subdivisions; ++i) {
        for (int j = 0; j <= subdivisions; ++j) {
            const float u = static_cast<float>(i) / subdivisions, v = static_cast<float>(j) / subdivisions;
            g.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(subdivisions); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(subdivisions); ++j) {
            const std::uint32_t a = i * stride + j;
            g.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    }
    return g.Build("Plane");
}

Mesh MeshBuilder::Transformed(const Mesh& mesh, const glm::mat4& matrix) {
    const glm::mat3 linear(matrix);
    // Under uneven scale the plain matrix would tilt normals off their surface. Stretching x by 2
    // turns the normal (0.707, 0.707, 0) into (0.447, 0.894, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    std::vector<glm::vec3> positions;
    positions.reserve(mesh.VertexCount());
    for (const glm::vec3& p : mesh.Positions()) positions.push_back(glm::vec3(matrix * glm::vec4(p, 1.0f)));
    std::vector<glm::vec3> normals;
    normals.reserve(mesh.Normals().size());
    for (const glm::vec3& n : mesh.Normals()) {
        const glm::vec3 moved = normalMatrix * n;
        const float length = glm::length(moved);
        // A normal too short to normalize is kept as it was.
        normals.push_back(length > 1e-12f ? moved / length : n);
    }
    std::vector<std::uint32_t> indices = mesh.Indices();
    if (glm::determinant(linear) < 0.0f) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    }
    Mesh result(mesh.GetName());
    result.SetPositions(std::move(positions));
    result.SetNormals(std::move(normals));
    // Vertex order and index count have not changed, so colours, uvs and sub-mesh ranges still
    // fit.
    result.SetColors(mesh.Colors());
    result.SetUvs(mesh.Uvs());
    result.SetIndices(std::move(indices));
    result.SetSubMeshes(mesh.SubMeshes());
    return result;
}

// Every pointer must be valid. Each part becomes one range, even if it has several sub-meshes of
// its own, and an empty part still gets a range of length 0, so sub-mesh numbers match positions
// in `parts`.
Mesh MeshBuilder::Merge(const std::vector<const Mesh*>& parts, bool asSubMeshes) {
    // An optional attribute is either left out altogether or filled for every vertex, so that its
    // array stays parallel to the positions.
    const bool anyColors = std::any_of(parts.begin(), parts.end(), [](const Mesh* m) { return !m->Colors().empty(); });
    const bool anyUvs = std::any_of(parts.begin(), parts.end(), [](const Mesh* m) { return !m->Uvs().empty(); });
    std::vector<glm::vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<Mesh::SubMesh> subMeshes;
    for (const Mesh* part : parts) {
        assert(part != nullptr);
        // Taken before this part's positions are added: after a part of 24 vertices, index 5 of
        // the next one becomes 29.
        const auto offset = static_cast<std::uint32_t>(positions.size());
        const std::size_t n = part->VertexCount();
        positions.insert(positions.end(), part->Positions().begin(), part->Positions().end());
        if (part->Normals().size() == n) {
            normals.insert(normals.end(), part->Normals().begin(), part->Normals().end());
        } else {
            // The part is const, so its normals are computed on a copy.
            Mesh withNormals(*part);
            withNormals.RecalculateNormals();
            normals.insert(normals.end(), withNormals.Normals().begin(), withNormals.Normals().end());
        }
        if (anyColors) {
            if (part->Colors().size() == n) {
                colors.insert(colors.end(), part->Colors().begin(), part->Colors().end());
            } else {
                colors.insert(colors.end(), n, Color::White());
            }
        }
        if (anyUvs) {
            if (part->Uvs().size() == n) {
                uvs.insert(uvs.end(), part->Uvs().begin(), part->Uvs().end());
            } else {
                uvs.insert(uvs.end(), n, glm::vec2(0.0f));
            }
        }
        const auto start = static_cast<std::uint32_t>(indices.size());
        for (std::uint32_t index : part->Indices()) indices.push_back(index + offset);
        subMeshes.push_back({start, static_cast<std::uint32_t>(indices.size()) - start});
    }
    Mesh result("Merged");
    result.SetPositions(std::move(positions));
    result.SetNormals(std::move(normals));
    result.SetColors(std::move(colors));
    result.SetUvs(std::move(uvs));
    result.SetIndices(std::move(indices));
    if (asSubMeshes) result.SetSubMeshes(std::move(subMeshes));
    return result;
}

Mesh MeshBuilder::Colored(const Mesh& mesh, const Color& color) {
    Mesh result(mesh);
    // Replaces any colours the mesh had.
    result.SetColors(std::vector<Color>(mesh.VertexCount(), color));
    return result;
}

}  // namespace engine
