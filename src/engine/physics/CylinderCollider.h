#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An upright cylinder (along the object's y axis) of `radius` and `height` around `center`, in
// the object's local space. Under a non-uniform scale the radius takes the larger of x and z.
class CylinderCollider : public Collider {
public:
    ShapeType GetShapeType() const override { return ShapeType::Cylinder; }
    Bounds GetBounds() const override;

    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);

    // Half extents (radius, half height, radius) under a world scale.
    glm::vec3 ScaledHalfExtents(const glm::vec3& scale) const;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 1.0f;
};

}  // namespace engine
