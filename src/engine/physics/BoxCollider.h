#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    ShapeType GetShapeType() const override { return ShapeType::Box; }
    Bounds GetBounds() const override;

    const glm::vec3& GetCenter() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& GetSize() const { return _size; }
    void SetSize(const glm::vec3& size);

    // Half the size under a world scale.
    glm::vec3 ScaledHalfExtents(const glm::vec3& scale) const;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
