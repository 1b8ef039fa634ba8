#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCapsuleShape;
class btCollisionShape;
class btPersistentManifold;

namespace engine {

// A capsule against one kind of shape in closed form, where Bullet's default takes the general
// convex test. The manifold is made with the capsule first; a test adds at most one point, and
// the manifold keeps the points of earlier steps, as it does for the convex test. A case a test
// has no closed form for goes to the general test.
class CapsuleAlgorithm : public btActivatingCollisionAlgorithm {
public:
    // The capsule as the other shape sees it: its centre and unit axis in the other's frame.
    struct Segment {
        btVector3 center;
        btVector3 axis;
        btScalar halfLength;
        btScalar radius;
    };
    // Where the capsule touches, in the other shape's frame: the point on the other shape, its
    // outward normal there and the distance between the surfaces (negative when they overlap).
    struct Touch {
        btVector3 point;
        btVector3 normal;
        btScalar distance;
    };
    enum class OutcomeType { Apart, Touching, General };

    CapsuleAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) final;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* result) final;
    void getAllContactManifolds(btManifoldArray& manifolds) final;

    // `swapped`: the other shape comes first.
    template <class Algorithm>
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
            return new (memory) Algorithm(info.m_manifold, info, body0, body1, m_swapped);
        }
    };

protected:
    // The closed-form test of `segment` against `other`: Apart when the capsule is farther than
    // `reach` from it, Touching with `touch`, or General for a case it leaves to Bullet's general
    // convex test.
    virtual OutcomeType Test(const Segment& segment, const btCollisionShape& other, btScalar reach, Touch& touch) const = 0;

private:
    btPersistentManifold* _manifold;
    bool _ownsManifold = false;
    bool _swapped;
};

}  // namespace engine
