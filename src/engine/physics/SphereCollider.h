#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center` (local space). Under a non-uniform scale the sphere takes
// the largest axis.
class SphereCollider : public Collider {
public:
    ShapeType GetShapeType() const override { return ShapeType::Sphere; }
    Bounds GetBounds() const override;

    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

    float ScaledRadius(const glm::vec3& scale) const;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
