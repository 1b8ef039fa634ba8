#pragma once

#include "engine/physics/internal/CapsuleAlgorithm.h"

namespace engine {

// Capsules against cylinders (characters on a disc platform) in closed form while the capsule
// stands along the cylinder's axis, as an upright character on an upright disc does: the point
// of the segment nearest the cylinder's middle height stands for it, and that sphere meets the
// cylinder as a sphere does, pushed out through the side or the nearer cap when its centre lies
// inside. A capsule at an angle to the axis takes the general convex test.
class CapsuleCylinderAlgorithm : public CapsuleAlgorithm {
public:
    using CapsuleAlgorithm::CapsuleAlgorithm;
    using CreateFunc = CapsuleAlgorithm::CreateFunc<CapsuleCylinderAlgorithm>;

    // The test itself, for a cylinder of `radius` and `halfHeight` along axis `up` (0, 1 or 2)
    // about the origin.
    static OutcomeType Meet(const Segment& segment, btScalar radius, btScalar halfHeight, int up, btScalar reach,
                            Touch& touch);

protected:
    OutcomeType Test(const Segment& segment, const btCollisionShape& other, btScalar reach, Touch& touch) const override;
};

}  // namespace engine
