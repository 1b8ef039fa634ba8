#pragma once

#include <LinearMath/btVector3.h>

#include "engine/physics/internal/CapsuleAlgorithm.h"

namespace engine {

// Capsules against boxes (characters on the platform's parts) in closed form. A capsule is a
// sphere swept along a segment: the point of the segment nearest the box stands for it, and that
// sphere meets the box as a sphere does, pushed out through the nearest face when its centre lies
// inside.
class CapsuleBoxAlgorithm : public CapsuleAlgorithm {
public:
    using CapsuleAlgorithm::CapsuleAlgorithm;
    using CreateFunc = CapsuleAlgorithm::CreateFunc<CapsuleBoxAlgorithm>;

    // The parameter along the segment from `center` - `axis` × `halfLength` to `center` + `axis`
    // × `halfLength` (a unit axis, box space) of its point nearest the box of half extents `half`
    // about the origin; of the points inside the box, one deepest inside.
    static btScalar NearestOnSegment(const btVector3& center, const btVector3& axis, btScalar halfLength,
                                     const btVector3& half);

protected:
    OutcomeType Test(const Segment& segment, const btCollisionShape& other, btScalar reach, Touch& touch) const override;
};

}  // namespace engine
