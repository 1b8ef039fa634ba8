#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit hand to the components of one side
// of a contact. Everything is seen from the receiving side: `collider`, `rigidbody` and
// `gameObject` are the other side's. The pointers are valid for the duration of the callback.
struct Collision {
    struct ContactPoint {
        glm::vec3 point{0.0f};
        // Points from the other collider toward the receiving one.
        glm::vec3 normal{0.0f};
        // Signed distance of the surfaces; negative while they interpenetrate.
        float separation = 0.0f;
        Collider* thisCollider = nullptr;
        Collider* otherCollider = nullptr;
    };

    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The other side's velocity relative to the receiving side's, both taken before the step.
    glm::vec3 relativeVelocity{0.0f};
    // Empty on exit.
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
