/*
 * Builds one bubble as a root with two children: a visible dome and an invisible trigger sphere.
 * The FidgoObject on the root is made first, since the trigger's FidgoModel points back to it and
 * Setup hands it the dome's renderer and transform.
 */
#include "game/content/BubbleFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameMaterials.h"
#include "game/content/Layers.h"
#include "game/content/SoundNames.h"
#include "game/match/FidgoModel.h"
#include "game/match/FidgoObject.h"

namespace fidgo {

FidgoObject* BubbleFactory::Create(engine::Transform* parent, const glm::vec3& localPosition, int number) {
    // Number 7 gives the name "Fidgo_7".
    engine::GameObject* root = engine::GameObject::Create("Fidgo_" + std::to_string(number), parent);
    root->GetTransform()->SetLocalPosition(localPosition);
    auto* fidgo = root->AddComponent<FidgoObject>();

    engine::GameObject* dome = engine::GameObject::Create("Dome", root->GetTransform());
    auto* renderer = dome->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(GameMaterials::BubbleDome());
    renderer->SetSharedMaterial(GameMaterials::Fidgo());
    // Sunk until the match raises it.
    dome->GetTransform()->SetLocalScale({1, 0.2f, 1});

    // The trigger hangs from the root and not from the dome, so the dome's height scale of 0.2
    // doesn't touch the sphere or its centre.
    engine::GameObject* trigger = engine::GameObject::Create("Trigger", root->GetTransform());
    trigger->SetLayer(Layers::FIDGO);
    // A sphere: its tests against the characters' round sensors are the cheapest there are.
    auto* collider = trigger->AddComponent<engine::SphereCollider>();
    // As a trigger it reports overlaps without pushing characters away.
    collider->SetTrigger(true);
    collider->SetRadius(TRIGGER_RADIUS);
    collider->SetCenter({0, TRIGGER_CENTER_HEIGHT, 0});
    trigger->AddComponent<FidgoModel>()->SetFidgoObject(fidgo);

    fidgo->Setup(renderer, GameMaterials::Fidgo(), dome->GetTransform(),
                 {engine::AudioClip(SoundNames::POP_1), engine::AudioClip(SoundNames::POP_2), engine::AudioClip(SoundNames::POP_3)},
                 engine::AudioClip(SoundNames::STEAL));
    return fidgo;
}

}  // namespace fidgo
