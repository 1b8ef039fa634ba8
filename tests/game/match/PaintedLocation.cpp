/*
 * Builds a test location from nested lists of positions. Each inner list becomes one part object
 * with its own renderer, and each position becomes a bubble object under it, with a child dome
 * that carries the bubble's renderer. Materials come from Shared(), a cache by name, so parts,
 * renderers and bubbles are handed the same material objects that a test gets when it asks for the
 * same name.
 */
#include "game/match/PaintedLocation.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterWorld.h"
#include "game/match/Location.h"

namespace match_test {

const std::shared_ptr<engine::Material>& PaintedLocation::Shared(const char* name) {
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    // Indexing inserts a null pointer for a new name, which the check below then fills. The map is
    // static, so a material lives on from one test to the next, and the returned reference stays
    // valid as further names are added.
    auto& material = materials[name];
    if (!material) {
        material = std::make_shared<engine::Material>(name);
        material->SetColor(engine::Material::COLOR, engine::Color(0.25f, 0.25f, 0.25f));
    }
    return material;
}

void PaintedLocation::Build(fidgo::Location& location, engine::GameObject& /*platform*/) const {
    // Starting from an empty list puts part p of the input at index p of the location.
    location._locationParts.clear();
    engine::Transform* root = location.GetTransform();
    for (std::size_t p = 0; p < _parts.size(); ++p) {
        engine::GameObject* partObject = engine::GameObject::Create("Part_" + std::to_string(p + 1), root);
        auto* partRenderer = partObject->AddComponent<engine::MeshRenderer>();
        partRenderer->SetSharedMaterials({Shared(PART_MATERIAL), Shared(RIM_MATERIAL)});
        fidgo::LocationPart part;
        part._meshRenderer.push_back(partRenderer);
        part._mainMaterial = Shared(PART_MATERIAL);
        for (const glm::vec3& position : _parts[p]) {
            engine::GameObject* object = engine::GameObject::Create("Fidgo", partObject->GetTransform());
            object->GetTransform()->SetPosition(position);
            auto* fidgo = object->AddComponent<character_test::CountingFidgo>();
            engine::GameObject* dome = engine::GameObject::Create("Dome", object->GetTransform());
            dome->GetTransform()->SetLocalScale({1, 0.2f, 1});
            auto* renderer = dome->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterials({Shared(FIDGO_MATERIAL), Shared(OUTLINE_MATERIAL)});
            fidgo->Setup(renderer, Shared(FIDGO_MATERIAL), dome->GetTransform(),
                         {engine::AudioClip(POP_SOUNDS[0]), engine::AudioClip(POP_SOUNDS[1])}, engine::AudioClip(STEAL_SOUND));
            part._fidgosList.push_back(fidgo);
        }
        location._locationParts.push_back(std::move(part));
    }
}

}  // namespace match_test
