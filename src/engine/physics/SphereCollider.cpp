/*
 * Places a local-space sphere in the world as bounds, and marks the shape changed after every
 * centre or radius set, equal values included.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds SphereCollider::GetBounds() const {
    const float radius = ScaledRadius(GetTransform()->GetLossyScale());
    return {GetTransform()->TransformPoint(_center), glm::vec3(radius)};
}

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    // Signs drop out, so mirrored scales work: radius 0.5 under (1, -3, 2) gives 1.5.
    return std::abs(_radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace engine
