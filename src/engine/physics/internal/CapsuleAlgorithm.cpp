/*
 * Handles one capsule-and-shape pair for Bullet. The constructor settles which body is the capsule
 * and secures a manifold; processCollision then expresses the capsule in the other shape's frame,
 * lets the derived Test decide, and records the result in world space or runs the general convex
 * test. `_swapped` is fixed at construction, so later calls must pass the bodies in the same
 * order.
 */
#include "engine/physics/internal/CapsuleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {

CapsuleAlgorithm::CapsuleAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                   bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), _manifold(manifold), _swapped(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* other = swapped ? body0 : body1;
    // A manifold passed in stays the caller's; one obtained here is owned, which governs its
    // release, refresh and listing. When the dispatcher refuses the pair, `_manifold` stays null
    // and processCollision does nothing.
    if (_manifold == nullptr && m_dispatcher->needsCollision(capsule->getCollisionObject(), other->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), other->getCollisionObject());
        _ownsManifold = true;
    }
}

CapsuleAlgorithm::~CapsuleAlgorithm() {
    if (_ownsManifold && _manifold != nullptr) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo&, btManifoldResult* result) {
    if (_manifold == nullptr) return;
    const btCollisionObjectWrapper* capsuleObject = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* otherObject = _swapped ? body0 : body1;
    // Unchecked cast: it holds only while the create function is registered with the capsule on
    // the side `_swapped` names.
    const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleObject->getCollisionShape());
    const btCollisionShape& other = *otherObject->getCollisionShape();
    result->setPersistentManifold(_manifold);

    // In the other shape's frame.
    const btTransform& otherPose = otherObject->getWorldTransform();
    const btTransform& capsulePose = capsuleObject->getWorldTransform();
    // The centre is a point, so it takes the full inverse pose; the axis is a direction and takes
    // only the inverse rotation, which is the transpose.
    const Segment segment{otherPose.invXform(capsulePose.getOrigin()),
                          otherPose.getBasis().transpose() * capsulePose.getBasis().getColumn(capsule.getUpAxis()),
                          capsule.getHalfHeight(), capsule.getRadius()};
    // Gaps up to this distance still yield a contact: with a reach of 0.02, a gap of 0.01 is kept
    // and one of 0.03 is Apart.
    const btScalar reach = _manifold->getContactBreakingThreshold();
    Touch touch;
    switch (Test(segment, other, reach, touch)) {
        case OutcomeType::Apart:
            break;
        case OutcomeType::Touching:
            result->addContactPoint(otherPose.getBasis() * touch.normal, otherPose * touch.point, touch.distance);
            break;
        case OutcomeType::General: {
            // Bullet's convex test, with the capsule as the manifold's first object.
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver depth;
            btGjkPairDetector gjk(&capsule, static_cast<const btConvexShape*>(&other), &simplex, &depth);
            btGjkPairDetector::ClosestPointInput input;
            // The detector measures between the shapes without their margins, so the limit must
            // add both back: 0.5 + 0.04 + 0.02 gives 0.56, squared 0.3136.
            const btScalar margins = capsule.getMargin() + static_cast<const btConvexShape&>(other).getMargin() + reach;
            input.m_maximumDistanceSquared = margins * margins;
            input.m_transformA = capsulePose;
            input.m_transformB = otherPose;
            gjk.getClosestPoints(input, *result, nullptr);
            break;
        }
    }
    // Runs after Apart too, so that points kept from earlier steps follow the new poses and are
    // dropped once they drift beyond the threshold.
    if (_ownsManifold && _manifold->getNumContacts() > 0) result->refreshContactPoints();
}

btScalar CapsuleAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                 btManifoldResult*) {
    // The full step fraction: no earlier impact is ever reported.
    return 1;
}

void CapsuleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold != nullptr && _ownsManifold) manifolds.push_back(_manifold);
}

}  // namespace engine
