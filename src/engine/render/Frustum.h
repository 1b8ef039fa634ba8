#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The view volume of a GL projection as six planes, for culling what lies wholly outside it.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True when the sphere lies wholly outside; spheres near a corner may pass though outside.
    bool Excludes(const glm::vec3& centre, float radius) const;

private:
    glm::vec4 _planes[6];  // inward normals, normalised
};

}  // namespace engine
