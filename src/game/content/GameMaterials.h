#pragma once

#include <memory>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace fidgo {

// The shared materials and meshes of the arena's templates, made once. Renderers colour their own
// copies of these materials; the originals keep their names so the copies can be recognised.
class GameMaterials {
public:
    static const std::shared_ptr<engine::Material>& Platform();
    static const std::shared_ptr<engine::Material>& Fidgo();
    static const std::shared_ptr<engine::Material>& Character();
    static const std::shared_ptr<engine::Material>& Detail();
    static const std::shared_ptr<engine::Material>& Label();
    // The owners' patterns on the bubbles.
    static const std::shared_ptr<engine::Material>& Mark();
    // The player's ring and pointer: bright whatever the light.
    static const std::shared_ptr<engine::Material>& Marker();
    static const std::shared_ptr<engine::Mesh>& BubbleDome();
};

}  // namespace fidgo
