/*
 * Hands out shared materials and one shared mesh, each held in a static inside its accessor. The
 * first call creates the object and later calls return the same pointer, so no setup call or order
 * between the accessors is needed. Because the object is shared, changing it through the pointer
 * changes it for everyone who holds it.
 */
#include "game/content/GameMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace fidgo {
namespace {

// The name matters beyond display, since copies are recognised by it: keep it distinct for each
// material.
std::shared_ptr<engine::Material> Make(const char* name, engine::ShaderType shader, engine::Color color) {
    auto material = std::make_shared<engine::Material>(name, shader);
    material->SetMainColor(color);
    return material;
}

}  // namespace

const std::shared_ptr<engine::Material>& GameMaterials::Platform() {
    static const auto material = Make("Platform", engine::ShaderType::Lit, {0.9f, 0.9f, 0.95f, 1});
    return material;
}

const std::shared_ptr<engine::Material>& GameMaterials::Fidgo() {
    static const auto material = Make("Fidgo", engine::ShaderType::Lit, {1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Material>& GameMaterials::Character() {
    static const auto material = Make("Character", engine::ShaderType::Lit, {1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Material>& GameMaterials::Detail() {
    static const auto material = Make("Detail", engine::ShaderType::Lit, {0.12f, 0.12f, 0.16f, 1});
    return material;
}

// Unlit, so the scene's light does not shade it.
const std::shared_ptr<engine::Material>& GameMaterials::Label() {
    static const auto material = Make("Label", engine::ShaderType::Unlit, {1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Material>& GameMaterials::Mark() {
    static const auto material = Make("Mark", engine::ShaderType::Lit, {1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Material>& GameMaterials::Marker() {
    static const auto material = Make("Marker", engine::ShaderType::Unlit, {1, 1, 1, 1});
    return material;
}

const std::shared_ptr<engine::Mesh>& GameMaterials::BubbleDome() {
    // A low-poly dome of 30 triangles with no base: it stands on the platform, seen from above
    // (the base's triangles would only ever be culled, at a cost, on a software rasteriser).
    static const auto mesh = [] {
        // Runs inside the static's initialiser, so the dome is built and named once, before anyone
        // can receive it.
        auto dome = std::make_shared<engine::Mesh>(engine::MeshBuilder::Dome(0.42f, 10, 2, false));
        dome->SetName("BubbleDome");
        return dome;
    }();
    return mesh;
}

}  // namespace fidgo
