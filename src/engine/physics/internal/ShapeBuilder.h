#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
struct ColliderProxy;

// Bullet shapes from collider descriptions, at a world scale.
class ShapeBuilder {
public:
    // Rebuilds `proxy.shape` for its collider under `scale`; leaves it null when the collider has
    // nothing to collide with. A mesh's triangle tree is built once and only rescaled after.
    static void Build(ColliderProxy& proxy, const glm::vec3& scale, bool meshChanged);
    // The collider's centre in its object's local space.
    static glm::vec3 LocalCenter(const Collider& collider);
    // Of a built convex shape, for sharing a body's mass among its colliders.
    static float Volume(const btCollisionShape& shape);
};

}  // namespace engine
