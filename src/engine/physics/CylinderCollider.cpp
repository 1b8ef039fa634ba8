#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds CylinderCollider::GetBounds() const {
    const Transform& transform = *GetTransform();
    const glm::vec3 half = ScaledHalfExtents(transform.GetLossyScale());
    // The box around the turned cylinder: each world axis takes the reach of the radius disc and
    // of the axis segment along it.
    const glm::vec3 axis = transform.TransformDirection({0, 1, 0});
    glm::vec3 extents;
    for (int i = 0; i < 3; ++i) {
        const float along = std::abs(axis[i]) * half.y;
        const float across = half.x * std::sqrt(std::max(0.0f, 1.0f - axis[i] * axis[i]));
        extents[i] = along + across;
    }
    return {transform.TransformPoint(_center), extents};
}

void CylinderCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void CylinderCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

glm::vec3 CylinderCollider::ScaledHalfExtents(const glm::vec3& scale) const {
    const float radius = std::abs(_radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    return {radius, std::abs(_height) * std::abs(scale.y) / 2, radius};
}

}  // namespace engine
