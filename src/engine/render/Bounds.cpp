/*
 * Grows, tests and transforms axis-aligned boxes, with the first Encapsulate turning an empty box
 * into a single point.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace engine {

bool Bounds::Contains(const glm::vec3& point) const {
    return !empty && glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

void Bounds::Encapsulate(const glm::vec3& point) {
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    // An empty box still stores zeros in min and max; without this return the origin would be
    // pulled into the result.
    if (other.empty) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    Bounds result;
    if (empty) return result;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks min or max on one axis: 5 (binary 101) gives max.x, min.y,
        // max.z.
        const glm::vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        result.Encapsulate(glm::vec3(matrix * glm::vec4(p, 1.0f)));
    }
    return result;
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds result;
    result.Encapsulate(min);
    // Encapsulating both points sorts each axis, so swapped corners still give a valid box.
    result.Encapsulate(max);
    return result;
}

}  // namespace engine
