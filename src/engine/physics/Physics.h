#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The game's view of the physics scene run by the installed PhysicsSystem. Without one, queries
// find nothing and settings are refused with a warning.
//
// Queries see the scene as of the last fixed step: colliders enabled since then are included,
// transforms moved by code since then are not, until SyncTransforms or the next step.
class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The nearest collider hit by the ray whose object's layer is in `layerMask`. Trigger
    // colliders count only with `hitTriggers`. A ray that starts inside a collider does not hit
    // it. A zero direction or a distance that is not positive hits nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit, bool hitTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = INFINITE_DISTANCE, std::uint32_t layerMask = LayerMask::ALL,
                        bool hitTriggers = false);
    // Every collider the ray hits (its nearest hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              std::uint32_t layerMask = LayerMask::ALL, bool hitTriggers = false);

    // The collision matrix: colliders on layers a and b neither collide nor raise trigger events
    // while the pair is ignored. Symmetric; every pair collides until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // (0, -9.81, 0) unless changed.
    static glm::vec3 GetGravity();
    static void SetGravity(const glm::vec3& gravity);

    // Changes whenever a static solid collider is added, moved or taken out (a new world does all
    // three): what is cached about the standing geometry holds while it stays the same. 0 without
    // a physics system.
    static std::uint64_t StaticGeometryVersion();

    // Brings the scene up to date with transforms moved by code since the last step.
    static void SyncTransforms();
};

}  // namespace engine
