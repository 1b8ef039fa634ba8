#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "engine/physics/internal/CapsuleBoxAlgorithm.h"
#include "engine/physics/internal/CapsuleCylinderAlgorithm.h"

namespace engine {

// The pairs of shapes a dispatcher meets in closed form instead of the general convex test the
// default configuration picks: spheres against boxes (a character's sensors on the platform,
// Bullet's own sphere-box test), capsules against boxes and cylinders (characters on the
// platform). Keep it alive as long as the dispatcher it is registered with.
class ClosedFormPairs {
public:
    ClosedFormPairs();
    ClosedFormPairs(const ClosedFormPairs&) = delete;
    ClosedFormPairs& operator=(const ClosedFormPairs&) = delete;

    void RegisterWith(btCollisionDispatcher& dispatcher);

private:
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc _boxSphere;
    CapsuleBoxAlgorithm::CreateFunc _capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc _boxCapsule;
    CapsuleCylinderAlgorithm::CreateFunc _capsuleCylinder;
    CapsuleCylinderAlgorithm::CreateFunc _cylinderCapsule;
};

}  // namespace engine
