#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/internal/BulletMath.h"

namespace engine {

class Rigidbody;
class Transform;
struct ColliderProxy;

// The scene's record of one simulated Rigidbody: its Bullet body, whose shape is a compound of
// the body's solid colliders in id order (empty while it has none), and the colliders that
// belong to it.
//
// A body with a single solid that sits unturned on it, at its origin or on a body that cannot
// turn (a character's capsule), gives Bullet the solid's own shape instead (`direct`): Bullet's
// pose is then the transform's pose moved by `offset`, the solid's centre in the body's frame,
// and that centre is the body's centre of mass.
struct BodyProxy {
    std::uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;
    // The rigidbody's transform, which stays its own for its life.
    Transform* transform = nullptr;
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
    bool direct = false;
    glm::vec3 offset{0.0f};

    // Bullet's origin for a transform at `position` turned as `basis`, and the other way round.
    btVector3 OriginOf(const glm::vec3& position, const btMatrix3x3& basis) const {
        return direct ? ToBullet(position) + basis * ToBullet(offset) : ToBullet(position);
    }
    glm::vec3 PositionOf(const btTransform& pose) const {
        return direct ? ToGlm(pose.getOrigin() - pose.getBasis() * ToBullet(offset)) : ToGlm(pose.getOrigin());
    }
    btTransform PoseOf(const glm::vec3& position, const glm::quat& rotation) const {
        btTransform pose = ToBullet(position, rotation);
        if (direct) pose.setOrigin(OriginOf(position, pose.getBasis()));
        return pose;
    }
};

}  // namespace engine
