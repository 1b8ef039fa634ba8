#pragma once

#include <glm/vec3.hpp>

namespace engine {

// The answer of a navigation-mesh query (NavMesh::SamplePosition, NavMesh::Raycast).
struct NavMeshHit {
    glm::vec3 position{0.0f};
    // Raycast: the normal of the edge that stopped the ray; zero otherwise.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The area of the polygon at `position` as a mask bit (1 << area); 0 when nothing was found.
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
