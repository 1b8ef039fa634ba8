#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Mesh;
}

namespace fidgo {

// Flat shapes on the ground plane, (x, z) given as 2D points, gathered into one mesh that faces
// up (or, built standing, faces -z: toward a camera looking along +z). For marks, rings and
// pointers that need a handful of triangles.
class FlatShapes {
public:
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);
    // A regular polygon; its first corner `turnDegrees` from the x axis.
    void Polygon(glm::vec2 centre, float radius, int corners, float turnDegrees = 90.0f);
    void Ring(float inner, float outer, int segments);
    // A bar of `length` by `width` through the centre, turned `degrees` from the x axis.
    void Bar(float length, float width, float degrees);
    void Star(float outer, float inner, int points);

    // Lying flat at `height`, facing up.
    std::shared_ptr<engine::Mesh> Build(const char* name, float height = 0.0f) const;
    // Standing in the x-y plane (the shapes' second coordinate becomes y), facing -z.
    std::shared_ptr<engine::Mesh> BuildStanding(const char* name) const;

private:
    std::vector<glm::vec2> _points;
    std::vector<std::uint32_t> _indices;
};

}  // namespace fidgo
