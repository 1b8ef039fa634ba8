#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

// One hit of a ray cast. The pointers stay valid until the collider is destroyed; keep a Ref for
// longer.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // From the ray's origin to `point`.
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
