#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <LinearMath/btVector3.h>

class btPersistentManifold;

namespace engine {

// Capsules against boxes (characters on the platform's parts) in closed form, where Bullet's
// default takes the general convex test. A capsule is a sphere swept along a segment: the point
// of the segment nearest the box stands for it, and that sphere meets the box as a sphere does,
// pushed out through the nearest face when its centre lies inside. One contact point a test;
// the manifold keeps the points of earlier steps, as it does for the convex test.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // The parameter along the segment from `center` - `axis` × `halfLength` to `center` + `axis`
    // × `halfLength` (a unit axis, box space) of its point nearest the box of half extents `half`
    // about the origin; of the points inside the box, one deepest inside.
    static btScalar NearestOnSegment(const btVector3& center, const btVector3& axis, btScalar halfLength,
                                     const btVector3& half);

    // `swapped`: the box comes first.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* _manifold;
    bool _ownsManifold = false;
    bool _swapped;
};

}  // namespace engine
