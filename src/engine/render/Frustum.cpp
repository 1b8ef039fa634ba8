/*
 * Takes the six clip planes out of a view-projection matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // glm indexes by column, so the transpose makes t[i] a row. Each plane is one side of -w <= x,
    // y, z <= w: row 3 plus or minus another row.
    const glm::mat4 t = glm::transpose(viewProjection);
    _planes[0] = t[3] + t[0];
    _planes[1] = t[3] - t[0];
    _planes[2] = t[3] + t[1];
    _planes[3] = t[3] - t[1];
    _planes[4] = t[3] + t[2];
    _planes[5] = t[3] - t[2];
    // Unit normals make the plane value a true distance, comparable with a radius.
    for (glm::vec4& p : _planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::Excludes(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : _planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    }
    return false;
}

}  // namespace engine
