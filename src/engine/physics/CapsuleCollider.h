#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (local space) along one local axis: `height` is the full length, caps
// included, and never less than the diameter. Under a non-uniform scale the radius takes the
// larger of the two other axes.
class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    ShapeType GetShapeType() const override { return ShapeType::Capsule; }
    Bounds GetBounds() const override;

    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float ScaledRadius(const glm::vec3& scale) const;
    // The length of the straight part between the caps under a world scale.
    float ScaledCylinderLength(const glm::vec3& scale) const;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Direction::Y;
};

}  // namespace engine
