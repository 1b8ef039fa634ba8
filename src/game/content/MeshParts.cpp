/*
 * Bakes a placement into a mesh and wraps finished meshes for shared ownership.
 */
#include "game/content/MeshParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/MeshBuilder.h"

namespace fidgo {

engine::Mesh MeshParts::Placed(const engine::Mesh& mesh, const glm::vec3& offset, const glm::vec3& euler,
                               const glm::vec3& scale) {
    // The rightmost factor acts first. Unturned, x = 1 with scale 2 and offset 3 lands at 1 * 2 +
    // 3 = 5; moving before scaling would give 8.
    const glm::mat4 m = glm::translate(glm::mat4(1), offset) * glm::mat4_cast(engine::EulerToQuat(euler)) *
                        glm::scale(glm::mat4(1), scale);
    return engine::MeshBuilder::Transformed(mesh, m);
}

std::shared_ptr<engine::Mesh> MeshParts::Shared(engine::Mesh mesh, const std::string& name) {
    auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
    shared->SetName(name);
    return shared;
}

}  // namespace fidgo
