#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace fidgo {

// Small helpers for the meshes the templates assemble from shapes.
class MeshParts {
public:
    // The mesh scaled by `scale`, then turned by `euler` (degrees, the game's order), then moved
    // by `offset`.
    static engine::Mesh Placed(const engine::Mesh& mesh, const glm::vec3& offset, const glm::vec3& euler = {0, 0, 0},
                               const glm::vec3& scale = {1, 1, 1});
    // A mesh to share between renderers, under `name`.
    static std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh, const std::string& name);
};

}  // namespace fidgo
