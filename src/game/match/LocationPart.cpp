/*
 * Colours a platform part by finding the copies of its main material by base name, a comparison
 * FidgoObject also uses for its bubbles.
 */
#include "game/match/LocationPart.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace fidgo {

std::string MaterialBaseName(const std::string& name) {
    const auto suffix = name.find(engine::Material::INSTANCE_SUFFIX);
    // A name without the suffix comes back unchanged, so an original and its copies compare equal.
    return suffix == std::string::npos ? name : name.substr(0, suffix);
}

void LocationPart::SetColor(const engine::Color& color) {
    if (!_mainMaterial) return;
    for (engine::Renderer* renderer : _meshRenderer) {
        if (renderer == nullptr) continue;
        for (const auto& copy : renderer->GetMaterials()) {
            if (MaterialBaseName(copy->GetName()) == _mainMaterial->GetName()) copy->SetColor(engine::Material::COLOR, color);
        }
    }
}

}  // namespace fidgo
