#include "engine/physics/internal/RayQuery.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

RayQuery::RayQuery(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
    : m_rayFromWorld(from), m_rayToWorld(to), _layerMask(layerMask), _hitTriggers(hitTriggers) {
    // The default convex cast stops a millimetre or two short of rounded shapes.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayQuery::Accepts(const ColliderProxy& proxy) const {
    // The object's layer as it is now, even if the scene has not caught up with a change yet.
    if (proxy.collider == nullptr || (LayerMask::Of(proxy.collider->GetGameObject()->GetLayer()) & _layerMask) == 0) {
        return false;
    }
    return _hitTriggers || !proxy.trigger;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body's solids are judged one by one as they are hit.
    if (object->getUserIndex() == ColliderProxy::BODY_TAG) return true;
    const ColliderProxy* collider = ColliderProxy::Resolve(object, -1);
    return collider != nullptr && Accepts(*collider);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // Compound children report their index as the "triangle" of the hit.
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderProxy* proxy = ColliderProxy::Resolve(result.m_collisionObject, child);
    if (proxy == nullptr) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    Add(result.m_hitFraction, *proxy, normal);
    // The closest fraction stays at 1 so that every collider along the ray is reported.
    return m_closestHitFraction;
}

void RayQuery::Add(float fraction, const ColliderProxy& proxy, const btVector3& normal) {
    if (!Accepts(proxy)) return;
    auto it = std::find_if(_candidates.begin(), _candidates.end(), [&proxy](const Candidate& c) { return c.proxy == &proxy; });
    if (it == _candidates.end()) {
        _candidates.push_back({fraction, &proxy, normal});
    } else if (fraction < it->fraction) {
        *it = {fraction, &proxy, normal};
    }
}

std::vector<RaycastHit> RayQuery::Hits(float length) const {
    std::vector<Candidate> sorted = _candidates;
    std::sort(sorted.begin(), sorted.end(), [](const Candidate& x, const Candidate& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.proxy->id < y.proxy->id;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(sorted.size());
    for (const Candidate& candidate : sorted) {
        btVector3 normal = candidate.normal;
        RaycastHit hit;
        hit.point = ToGlm(m_rayFromWorld.lerp(m_rayToWorld, candidate.fraction));
        hit.normal = ToGlm(normal.safeNormalize());
        hit.distance = candidate.fraction * length;
        hit.collider = candidate.proxy->collider;
        hit.rigidbody = candidate.proxy->body != nullptr ? candidate.proxy->body->rigidbody : nullptr;
        hits.push_back(hit);
    }
    return hits;
}

}  // namespace engine
