#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box. An empty box (the default) holds no point; encapsulating a point into it
// makes a box of that single point.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& point) const;

    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // The box around this box's eight corners after `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace engine
