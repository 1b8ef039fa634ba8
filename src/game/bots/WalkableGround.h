#pragma once

#include <glm/vec3.hpp>

namespace fidgo {

// Where the navigation mesh (any area) lies: what a bot may land on or walk to. The mesh keeps an
// agent's radius from the platform's edges, so a point on it is that far inside already.
class WalkableGround {
public:
    // The mesh lies within `tolerance` of `point`.
    static bool Under(const glm::vec3& point, float tolerance);
    // The mesh lies under `point` and under the four points `radius` away from it along the
    // ground's axes: the point is at least about `radius` from the mesh's edge.
    static bool Around(const glm::vec3& point, float radius, float tolerance);
};

}  // namespace fidgo
