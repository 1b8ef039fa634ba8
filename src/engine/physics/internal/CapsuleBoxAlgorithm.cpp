#include "engine/physics/internal/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {
namespace {

// The squared distance from a point to the box, and how deep inside it lies (negative outside).
btScalar OutsideSquared(const btVector3& p, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar excess = std::fabs(p[i]) - half[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

btScalar InsideDepth(const btVector3& p, const btVector3& half) {
    btScalar depth = half[0] - std::fabs(p[0]);
    for (int i = 1; i < 3; ++i) depth = std::min(depth, half[i] - std::fabs(p[i]));
    return depth;
}

}  // namespace

btScalar CapsuleBoxAlgorithm::NearestOnSegment(const btVector3& center, const btVector3& axis, btScalar halfLength,
                                              const btVector3& half) {
    // The squared distance along the segment is convex and quadratic between the parameters at
    // which the segment crosses a face's plane: the least of each piece's least is the answer.
    std::array<btScalar, 8> stops{};
    int count = 0;
    stops[count++] = -halfLength;
    stops[count++] = halfLength;
    for (int i = 0; i < 3; ++i) {
        if (axis[i] == 0) continue;
        for (const btScalar face : {-half[i], half[i]}) {
            const btScalar t = (face - center[i]) / axis[i];
            if (t > -halfLength && t < halfLength) stops[count++] = t;
        }
    }
    std::sort(stops.begin(), stops.begin() + count);
    btScalar best = -halfLength;
    btScalar bestSquared = OutsideSquared(center - axis * halfLength, half);
    auto consider = [&](btScalar t) {
        const btScalar squared = OutsideSquared(center + axis * t, half);
        if (squared < bestSquared) {
            best = t;
            bestSquared = squared;
        }
    };
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar t0 = stops[k];
        const btScalar t1 = stops[k + 1];
        consider(t1);
        // Within the piece each axis is below, inside or above its slab throughout.
        const btVector3 middle = center + axis * ((t0 + t1) / 2);
        btScalar a = 0;
        btScalar b = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar face = middle[i] > half[i] ? half[i] : (middle[i] < -half[i] ? -half[i] : middle[i]);
            if (face == middle[i]) continue;
            // (center_i - face + t axis_i)^2
            a += axis[i] * axis[i];
            b += 2 * axis[i] * (center[i] - face);
        }
        if (a > 0) consider(std::clamp(-b / (2 * a), t0, t1));
    }
    if (bestSquared > 0) return best;
    // The segment runs into the box: the point deepest inside, among the piece ends and middles.
    btScalar deepest = InsideDepth(center + axis * best, half);
    for (int k = 0; k < count; ++k) {
        for (const btScalar t : {stops[k], k + 1 < count ? (stops[k] + stops[k + 1]) / 2 : stops[k]}) {
            const btScalar depth = InsideDepth(center + axis * t, half);
            if (depth > deepest) {
                deepest = depth;
                best = t;
            }
        }
    }
    return best;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), _manifold(manifold), _swapped(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    if (_manifold == nullptr && m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        _ownsManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_ownsManifold && _manifold != nullptr) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (_manifold == nullptr) return;
    const btCollisionObjectWrapper* capsuleObject = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxObject = _swapped ? body0 : body1;
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleObject->getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxObject->getCollisionShape());
    result->setPersistentManifold(_manifold);

    // In the box's frame.
    const btTransform& boxPose = boxObject->getWorldTransform();
    const btTransform& capsulePose = capsuleObject->getWorldTransform();
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 center = boxPose.invXform(capsulePose.getOrigin());
    const btVector3 axis = boxPose.getBasis().transpose() * capsulePose.getBasis().getColumn(capsule.getUpAxis());
    const btScalar radius = capsule.getRadius();
    const btVector3 sphere = center + axis * NearestOnSegment(center, axis, capsule.getHalfHeight(), half);

    btVector3 onBox = sphere;
    btVector3 normal(0, 0, 0);
    btScalar distance;
    const btScalar inside = InsideDepth(sphere, half);
    if (inside < 0) {
        for (int i = 0; i < 3; ++i) onBox[i] = std::clamp(sphere[i], -half[i], half[i]);
        const btVector3 away = sphere - onBox;
        distance = away.length();
        if (distance - radius > _manifold->getContactBreakingThreshold()) {
            if (_ownsManifold && _manifold->getNumContacts() > 0) result->refreshContactPoints();
            return;
        }
        normal = distance > SIMD_EPSILON ? away / distance : btVector3(0, 1, 0);
    } else {
        // Out through the nearest face.
        int face = 0;
        for (int i = 1; i < 3; ++i) {
            if (half[i] - std::fabs(sphere[i]) < half[face] - std::fabs(sphere[face])) face = i;
        }
        const btScalar side = sphere[face] < 0 ? -1 : 1;
        normal[face] = side;
        onBox[face] = side * half[face];
        distance = -inside;
    }
    result->addContactPoint(boxPose.getBasis() * normal, boxPose * onBox, distance - radius);
    if (_ownsManifold && _manifold->getNumContacts() > 0) result->refreshContactPoints();
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                    btManifoldResult*) {
    return 1;
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold != nullptr && _ownsManifold) manifolds.push_back(_manifold);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

}  // namespace engine
