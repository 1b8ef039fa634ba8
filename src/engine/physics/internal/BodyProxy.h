#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Rigidbody;
struct ColliderProxy;

// The scene's record of one simulated Rigidbody: its Bullet body, whose shape is a compound of
// the body's solid colliders in id order (empty while it has none), and the colliders that
// belong to it.
struct BodyProxy {
    std::uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;
    // A plain child list keeps child order, and so contact order, independent of addresses.
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;
    std::vector<ColliderProxy*> triggers;

    // The transform matrix that matches the Bullet pose; a different one means code moved it.
    glm::mat4 matrix{0.0f};
    // The transform's version as the scene last read or wrote it: while it stands, so do the
    // matrix and the world scale.
    std::uint64_t transformVersion = 0;
    // The transform's world scale as of `transformVersion`.
    glm::vec3 scale{1.0f};
    int layer = 0;
    // As the body was added to the Bullet world; pair filtering reads it.
    bool kinematic = false;
    // Taken before the step, for the contacts' relative velocity.
    glm::vec3 stepVelocity{0.0f};
    // A kinematic body moved through the step (MovePosition, MoveRotation) is written back.
    bool moved = false;
};

}  // namespace engine
