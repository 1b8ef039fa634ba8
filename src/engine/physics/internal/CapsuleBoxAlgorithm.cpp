#include "engine/physics/internal/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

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

CapsuleAlgorithm::OutcomeType CapsuleBoxAlgorithm::Test(const Segment& segment, const btCollisionShape& other,
                                                        btScalar reach, Touch& touch) const {
    const btVector3 half = static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin();
    const btVector3 sphere =
        segment.center + segment.axis * NearestOnSegment(segment.center, segment.axis, segment.halfLength, half);
    touch.point = sphere;
    touch.normal.setZero();
    const btScalar inside = InsideDepth(sphere, half);
    if (inside < 0) {
        for (int i = 0; i < 3; ++i) touch.point[i] = std::clamp(sphere[i], -half[i], half[i]);
        const btVector3 away = sphere - touch.point;
        const btScalar distance = away.length();
        if (distance - segment.radius > reach) return OutcomeType::Apart;
        touch.normal = distance > SIMD_EPSILON ? away / distance : btVector3(0, 1, 0);
        touch.distance = distance - segment.radius;
        return OutcomeType::Touching;
    }
    // Out through the nearest face.
    int face = 0;
    for (int i = 1; i < 3; ++i) {
        if (half[i] - std::fabs(sphere[i]) < half[face] - std::fabs(sphere[face])) face = i;
    }
    const btScalar side = sphere[face] < 0 ? -1 : 1;
    touch.normal[face] = side;
    touch.point[face] = side * half[face];
    touch.distance = -inside - segment.radius;
    return OutcomeType::Touching;
}

}  // namespace engine
