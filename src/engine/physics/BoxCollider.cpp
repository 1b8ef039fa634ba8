#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::GetBounds() const {
    const glm::mat4& m = GetTransform()->LocalToWorld();
    const glm::vec3 half = _size * 0.5f;
    Bounds bounds;
    bounds.center = GetTransform()->TransformPoint(_center);
    // The world box of an oriented box: each world axis gathers the local half sizes it sees.
    for (int axis = 0; axis < 3; ++axis) {
        bounds.extents[axis] = std::abs(m[0][axis]) * half.x + std::abs(m[1][axis]) * half.y + std::abs(m[2][axis]) * half.z;
    }
    return bounds;
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeChanged();
}

glm::vec3 BoxCollider::ScaledHalfExtents(const glm::vec3& scale) const { return glm::abs(_size * scale) * 0.5f; }

}  // namespace engine
