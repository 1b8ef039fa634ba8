/*
 * Derives a capsule's world size and bounds from its local shape and the object's scale; each
 * setter reports the shape as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

Bounds CapsuleCollider::GetBounds() const {
    const Transform& transform = *GetTransform();
    const glm::vec3 scale = transform.GetLossyScale();
    glm::vec3 axis(0.0f);
    axis[static_cast<int>(_direction)] = 1.0f;
    // From the centre to one cap's centre. The box round this segment, widened by the radius,
    // holds both caps.
    const glm::vec3 halfSegment = transform.GetRotation() * axis * (ScaledCylinderLength(scale) * 0.5f);
    return {transform.TransformPoint(_center), glm::abs(halfSegment) + glm::vec3(ScaledRadius(scale))};
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    MarkShapeChanged();
}

float CapsuleCollider::ScaledRadius(const glm::vec3& scale) const {
    const int axis = static_cast<int>(_direction);
    const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    return std::abs(_radius) * across;
}

// The default capsule under scale (1, 1, 3) has radius 1.5 and length 2; 2 - 3 is below zero, so
// it becomes a sphere.
float CapsuleCollider::ScaledCylinderLength(const glm::vec3& scale) const {
    const float length = std::abs(_height * scale[static_cast<int>(_direction)]);
    return std::max(0.0f, length - 2.0f * ScaledRadius(scale));
}

}  // namespace engine
