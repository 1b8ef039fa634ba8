#include "engine/physics/internal/CapsuleCylinderAlgorithm.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

namespace engine {
namespace {

// How far from parallel to the axis a capsule may lean and still be taken in closed form: its
// ends then stray from the axis's direction by well under a micrometre.
constexpr btScalar PARALLEL = 1e-6f;

}  // namespace

CapsuleAlgorithm::OutcomeType CapsuleCylinderAlgorithm::Meet(const Segment& segment, btScalar radius,
                                                             btScalar halfHeight, int up, btScalar reach,
                                                             Touch& touch) {
    const btScalar along = segment.axis[up];
    if (std::fabs(along) < 1 - PARALLEL) return OutcomeType::General;
    // The segment's point at the height nearest the cylinder's middle: inside the cylinder's
    // height it is as near as any (and the deepest), outside it is the end nearer the cylinder.
    const btScalar t = std::clamp(-segment.center[up] / along, -segment.halfLength, segment.halfLength);
    const btVector3 sphere = segment.center + segment.axis * t;
    btVector3 flat = sphere;
    flat[up] = 0;
    const btScalar fromAxis = flat.length();
    const btScalar height = sphere[up];
    btVector3 upward(0, 0, 0);
    upward[up] = height < 0 ? -1 : 1;

    if (fromAxis > radius || std::fabs(height) > halfHeight) {
        touch.point = fromAxis > radius ? flat * (radius / fromAxis) : flat;
        touch.point[up] = std::clamp(height, -halfHeight, halfHeight);
        const btVector3 away = sphere - touch.point;
        const btScalar distance = away.length();
        if (distance - segment.radius > reach) return OutcomeType::Apart;
        touch.normal = distance > SIMD_EPSILON ? away / distance : upward;
        touch.distance = distance - segment.radius;
        return OutcomeType::Touching;
    }
    // Inside: out through the cap or the side, whichever is nearer.
    const btScalar toCap = halfHeight - std::fabs(height);
    const btScalar toSide = radius - fromAxis;
    touch.point = sphere;
    if (toCap <= toSide || fromAxis <= SIMD_EPSILON) {
        touch.normal = upward;
        touch.point[up] = upward[up] * halfHeight;
        touch.distance = -toCap - segment.radius;
    } else {
        touch.normal = flat / fromAxis;
        touch.point = touch.normal * radius;
        touch.point[up] = height;
        touch.distance = -toSide - segment.radius;
    }
    return OutcomeType::Touching;
}

CapsuleAlgorithm::OutcomeType CapsuleCylinderAlgorithm::Test(const Segment& segment, const btCollisionShape& other,
                                                             btScalar reach, Touch& touch) const {
    const auto& cylinder = static_cast<const btCylinderShape&>(other);
    const int up = cylinder.getUpAxis();
    return Meet(segment, cylinder.getRadius(), cylinder.getHalfExtentsWithMargin()[up], up, reach, touch);
}

}  // namespace engine
