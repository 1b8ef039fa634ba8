#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/RaycastHit.h"

namespace engine {

struct ColliderProxy;

// Collects every collider a ray passes into, filtering each collider (compound children one by
// one) by its layer and trigger flag. The nearest hit per collider is kept; ties in distance go
// to the older collider, so results never depend on Bullet's traversal order.
class RayQuery : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    // A hit found outside Bullet (the trigger field), judged like Bullet's own.
    void Add(float fraction, const ColliderProxy& proxy, const btVector3& normal);

    // The hits, nearest first, for a ray of `length`.
    std::vector<RaycastHit> Hits(float length) const;

    btVector3 m_rayFromWorld;
    btVector3 m_rayToWorld;

private:
    struct Candidate {
        float fraction;
        const ColliderProxy* proxy;
        btVector3 normal;
    };

    bool Accepts(const ColliderProxy& proxy) const;

    std::uint32_t _layerMask;
    bool _hitTriggers;
    std::vector<Candidate> _candidates;
};

}  // namespace engine
