/*
 * Collects 2D triangles and turns them into a mesh, lying or standing. The shape methods break
 * their figure into triangles, taking points on circles from Corner, and pass them to Triangle,
 * which alone writes the points and indices. Calls add up, so several shapes can share one mesh.
 * The two build methods only read what was gathered, so the same shapes can be built more than
 * once.
 */
#include "game/content/FlatShapes.h"

#include <cmath>
#include <numbers>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/render/Mesh.h"

namespace fidgo {
namespace {

// Corner i of `corners` evenly spaced ones, counted from the turn. i may equal `corners`: that is
// a full turn, back at corner 0 but for rounding, which lets the loops below close their outline
// with i + 1.
glm::vec2 Corner(glm::vec2 centre, float radius, int corners, int i, float turnDegrees) {
    const float angle = glm::radians(turnDegrees) +
                        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
    return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

void FlatShapes::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Front faces wind clockwise seen from above (+y), as the meshes' frame has it.
    if ((b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y) < 0.0f) std::swap(b, c);
    // Corners are not shared between triangles: each adds three new points, and the indices simply
    // count up. For a = (0, 0), b = (1, 0), c = (0, 1) the test above gives -1, so the order
    // stored is a, c, b.
    for (const glm::vec2& p : {a, b, c}) {
        _indices.push_back(static_cast<std::uint32_t>(_points.size()));
        _points.push_back(p);
    }
}

void FlatShapes::Polygon(glm::vec2 centre, float radius, int corners, float turnDegrees) {
    for (int i = 0; i < corners; ++i) {
        Triangle(centre, Corner(centre, radius, corners, i, turnDegrees), Corner(centre, radius, corners, i + 1, turnDegrees));
    }
}

void FlatShapes::Ring(float inner, float outer, int segments) {
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 a = Corner({}, inner, segments, i, 0), b = Corner({}, inner, segments, i + 1, 0);
        const glm::vec2 c = Corner({}, outer, segments, i, 0), d = Corner({}, outer, segments, i + 1, 0);
        // The quad between two neighbouring spokes, split along its diagonal from a to d.
        Triangle(a, c, d);
        Triangle(a, d, b);
    }
}

void FlatShapes::Bar(float length, float width, float degrees) {
    const float r = glm::radians(degrees);
    // Half vectors from the centre, so the corners lie at plus and minus half the length and
    // width.
    const glm::vec2 along = glm::vec2(std::cos(r), std::sin(r)) * (length * 0.5f);
    const glm::vec2 across = glm::vec2(-std::sin(r), std::cos(r)) * (width * 0.5f);
    Triangle(-along - across, along - across, along + across);
    Triangle(-along - across, along + across, -along + across);
}

void FlatShapes::Star(float outer, float inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        // Even corners lie on the outer circle and odd ones on the inner. Five points make ten
        // corners 36 degrees apart, with the first tip at 90 degrees.
        Triangle({}, Corner({}, i % 2 == 0 ? outer : inner, points * 2, i, 90),
                 Corner({}, i % 2 == 0 ? inner : outer, points * 2, i + 1, 90));
    }
}

std::shared_ptr<engine::Mesh> FlatShapes::Build(const char* name, float height) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    std::vector<glm::vec3> positions;
    positions.reserve(_points.size());
    for (const glm::vec2& p : _points) positions.emplace_back(p.x, height, p.y);
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<glm::vec3>(_points.size(), glm::vec3(0, 1, 0)));
    mesh->SetIndices(_indices);
    return mesh;
}

std::shared_ptr<engine::Mesh> FlatShapes::BuildStanding(const char* name) const {
    // Turning the plane up about x keeps the winding: clockwise seen from -z.
    auto mesh = std::make_shared<engine::Mesh>(name);
    std::vector<glm::vec3> positions;
    positions.reserve(_points.size());
    for (const glm::vec2& p : _points) positions.emplace_back(p.x, p.y, 0.0f);
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::vector<glm::vec3>(_points.size(), glm::vec3(0, 0, -1)));
    mesh->SetIndices(_indices);
    return mesh;
}

}  // namespace fidgo
