/*
 * Records the rest pose of a skin's broken pieces, puts them back after a delay, and recolours the
 * renderers' copies of the character material. Init must run before ResetReborn has any effect,
 * since poses and pieces are paired by index.
 */
#include "game/skins/Skin.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Invoker.h"
#include "game/match/LocationPart.h"

namespace fidgo {
namespace {
constexpr float RESET_DELAY_SECONDS = 0.5f;
}  // namespace

void Skin::Init() {
    // Clearing lets Init run again without old poses shifting the index pairing.
    _positionPart.clear();
    for (engine::Transform* piece : _meshTransforms) {
        _positionPart.emplace_back(piece->GetLocalPosition(), piece->GetLocalEulerAngles());
    }
}

void Skin::SetColor(const engine::Color& color, const engine::Color& /*emissionColor*/) {
    if (!_characterMaterial) return;
    for (engine::Renderer* renderer : _skinnedMeshRenderer) {
        if (renderer == nullptr) continue;
        for (const auto& copy : renderer->GetMaterials()) {
            if (MaterialBaseName(copy->GetName()) != _characterMaterial->GetName()) continue;
            // Each match replaces the one before, so NewCharacterMaterial() ends up with the last
            // copy coloured.
            _newCharacterMaterial = copy;
            copy->SetColor(engine::Material::COLOR, color);
        }
    }
}

void Skin::ResetReborn() {
    Invoker::InvokeDelayed(
        this,
        [this] {
            // Both lengths bound the loop: without a recorded pose the list is empty and nothing
            // moves.
            for (std::size_t i = 0; i < _positionPart.size() && i < _meshTransforms.size(); ++i) {
                engine::Transform* piece = _meshTransforms[i];
                piece->SetLocalPosition(_positionPart[i].Position());
                piece->SetLocalEulerAngles(_positionPart[i].Angel());
                if (auto* body = piece->GetGameObject()->GetComponent<engine::Rigidbody>()) {
                    // Without this a piece would keep its old speed and drift off from the
                    // restored place.
                    body->SetVelocity(glm::vec3(0));
                }
            }
        },
        RESET_DELAY_SECONDS);
}

}  // namespace fidgo
