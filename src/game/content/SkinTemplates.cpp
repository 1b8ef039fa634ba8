/*
 * Builds the skins from generated meshes and registers a builder for each under its template name.
 * A table of looks gives the accessories, accent colour and body proportions, and one build
 * routine turns an entry into an object tree: joints carrying the visible parts, and a hidden set
 * of broken pieces. While building, it fills the Skin component's transforms and renderer list,
 * through which other code reaches the parts. Meshes are made on first use and then shared by
 * later copies of the same skin, whereas the accent material is made anew for each copy.
 */
#include "game/content/SkinTemplates.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameMaterials.h"
#include "game/content/Layers.h"
#include "game/content/MeshParts.h"
#include "game/skins/Skin.h"

namespace fidgo {
namespace {

using engine::MeshBuilder;
using MeshPtr = std::shared_ptr<engine::Mesh>;

std::shared_ptr<engine::Material> Accent(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>(name, engine::ShaderType::Lit);
    material->SetMainColor(color);
    return material;
}

// One renderer part of a skin, on its own object under `parent`.
engine::MeshRenderer* Part(engine::Transform* parent, const std::string& name, MeshPtr mesh,
                           std::shared_ptr<engine::Material> material, const glm::vec3& position = {0, 0, 0}) {
    // The position is local to `parent`, so a part placed under a joint follows that joint's pose
    // without further work.
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// What makes each skin its own: the accessory meshes on the head, in head space (the head's
// centre is at the top of the body), and their material.
struct Look {
    // Kept as a function so that the meshes are generated when the skin is first built, not when
    // the table is filled.
    std::function<std::vector<engine::Mesh>()> accessories;
    engine::Color accent;
    // Scales the body mesh alone. Joints, face, feet and accessories keep their places, so values
    // far from 1 would let the face sink in or float.
    glm::vec3 bodyScale{1, 1, 1};
};

// The position in this list is the skin's index: entry 0 becomes "Skin_1". BuildSkin reads it
// without a range check, so the list needs at least SkinTemplates::COUNT entries, and its order
// must match the cases in SkinIcons, or the shop would picture another accessory than the one
// worn.
std::vector<Look> Looks() {
    const engine::Color gold{0.98f, 0.78f, 0.2f, 1}, dark{0.15f, 0.15f, 0.2f, 1}, white{0.97f, 0.97f, 0.97f, 1},
        pink{0.98f, 0.6f, 0.7f, 1}, red{0.85f, 0.2f, 0.2f, 1}, green{0.35f, 0.8f, 0.4f, 1};
    return {
        // 1: the classic bean with a tiny sprout.
        {[] { return std::vector{MeshParts::Placed(MeshBuilder::Cone(0.06f, 0.22f, 6), {0, 0.34f, 0})}; }, green, {1, 1, 1}},
        // 2: cat ears.
        {[] {
             return std::vector{MeshParts::Placed(MeshBuilder::Cone(0.13f, 0.26f, 4), {-0.22f, 0.26f, 0}, {0, 45, -18}),
                                MeshParts::Placed(MeshBuilder::Cone(0.13f, 0.26f, 4), {0.22f, 0.26f, 0}, {0, 45, 18})};
         },
         pink, {1, 0.95f, 1}},
        // 3: bunny ears.
        {[] {
             return std::vector{MeshParts::Placed(MeshBuilder::Capsule(0.07f, 0.5f, 8, 2), {-0.13f, 0.5f, 0}, {0, 0, -8}),
                                MeshParts::Placed(MeshBuilder::Capsule(0.07f, 0.5f, 8, 2), {0.13f, 0.5f, 0}, {0, 0, 8})};
         },
         white, {1, 1, 1}},
        // 4: a top hat.
        {[] {
             return std::vector{MeshParts::Placed(MeshBuilder::Cylinder(0.34f, 0.04f, 16), {0, 0.32f, 0}),
                                MeshParts::Placed(MeshBuilder::Cylinder(0.22f, 0.34f, 16), {0, 0.5f, 0})};
         },
         dark, {1, 1, 1}},
        // 5: a crown.
        {[] {
             std::vector<engine::Mesh> parts{MeshParts::Placed(MeshBuilder::Cylinder(0.24f, 0.1f, 12), {0, 0.36f, 0})};
             for (int i = 0; i < 5; ++i) {
                 // Five spikes stand 72 degrees apart on a circle of radius 0.2, just inside the
                 // band's 0.24. The first, at angle 0, lies at z 0.2, on the side of the eyes.
                 const float a = glm::radians(72.0f * static_cast<float>(i));
                 parts.push_back(MeshParts::Placed(MeshBuilder::Cone(0.06f, 0.16f, 4), {0.2f * std::sin(a), 0.4f, 0.2f * std::cos(a)}));
             }
             return parts;
         },
         gold, {1.05f, 0.95f, 1.05f}},
        // 6: little horns.
        {[] {
             return std::vector{MeshParts::Placed(MeshBuilder::Cone(0.08f, 0.24f, 8), {-0.2f, 0.26f, 0.04f}, {-10, 0, -25}),
                                MeshParts::Placed(MeshBuilder::Cone(0.08f, 0.24f, 8), {0.2f, 0.26f, 0.04f}, {-10, 0, 25})};
         },
         red, {1, 1, 1}},
        // 7: antennae.
        {[] {
             return std::vector{MeshParts::Placed(MeshBuilder::Cylinder(0.02f, 0.34f, 6), {-0.12f, 0.42f, 0}, {0, 0, -15}),
                                MeshParts::Placed(MeshBuilder::Cylinder(0.02f, 0.34f, 6), {0.12f, 0.42f, 0}, {0, 0, 15}),
                                MeshParts::Placed(MeshBuilder::Sphere(0.06f, 8, 3), {-0.17f, 0.6f, 0}),
                                MeshParts::Placed(MeshBuilder::Sphere(0.06f, 8, 3), {0.17f, 0.6f, 0})};
         },
         green, {0.95f, 1.08f, 0.95f}},
        // 8: a chef's hat.
        {[] {
             // The ball is flattened to 0.7 of its height and is wider than the cylinder below it,
             // 0.26 against 0.24, so it bulges over the band.
             return std::vector{MeshParts::Placed(MeshBuilder::Cylinder(0.24f, 0.2f, 12), {0, 0.4f, 0}),
                                MeshParts::Placed(MeshBuilder::Sphere(0.26f, 12, 4), {0, 0.58f, 0}, {0, 0, 0}, {1, 0.7f, 1})};
         },
         white, {1.08f, 0.95f, 1.08f}},
        // 9: a halo and wings.
        {[] {
             // The wings sit at negative z, on the side away from the eyes, and below the head's
             // centre. Being part of the accessory mesh, they turn with the head and share the
             // halo's material.
             return std::vector{MeshParts::Placed(MeshBuilder::Torus(0.2f, 0.035f, 16, 6), {0, 0.55f, 0}),
                                MeshParts::Placed(MeshBuilder::Sphere(0.2f, 10, 3), {-0.36f, -0.35f, -0.28f}, {0, 0, 0}, {0.4f, 1.2f, 0.9f}),
                                MeshParts::Placed(MeshBuilder::Sphere(0.2f, 10, 3), {0.36f, -0.35f, -0.28f}, {0, 0, 0}, {0.4f, 1.2f, 0.9f})};
         },
         gold, {1, 1, 1}},
    };
}

// Expects an index from 0 to COUNT - 1. The static tables and meshes below live across calls, so a
// change to one of them shows in every skin built from it.
engine::GameObject* BuildSkin(int index, engine::Transform* parent) {
    static const std::vector<Look> looks = Looks();
    const Look& look = looks[static_cast<std::size_t>(index)];
    const float r = SkinTemplates::BODY_RADIUS;
    const float h = SkinTemplates::BODY_HEIGHT;

    engine::GameObject* root = engine::GameObject::Create("Skin_" + std::to_string(index + 1), parent);
    auto* skin = root->AddComponent<Skin>();
    skin->_characterMaterial = GameMaterials::Character();

    // Skeleton: the joints the poses turn. The body hangs from "Hips"; the head rides on it.
    engine::GameObject* skeleton = engine::GameObject::Create("Skeleton", root->GetTransform());
    engine::GameObject* hips = engine::GameObject::Create(SkinTemplates::HIPS, skeleton->GetTransform());
    // The hips sit at the skin's origin, level with the bottom of the body. Since SkinRig scales
    // this joint, a squash or stretch keeps the underside in place and moves the top.
    hips->GetTransform()->SetLocalPosition({0, 0, 0});
    engine::GameObject* head = engine::GameObject::Create(SkinTemplates::HEAD, hips->GetTransform());
    // At 1.3 - 0.42 = 0.88 this is the centre of the capsule's rounded top, so face and accessory
    // offsets are measured from the middle of a sphere with the body's radius.
    head->GetTransform()->SetLocalPosition({0, h - r, 0});

    // Main: the visible body, parented under the joints so that poses move it.
    engine::GameObject* main = engine::GameObject::Create("Main", root->GetTransform());
    // No renderer is placed under "Main": they hang from the joints inside the skeleton. Hiding
    // the skeleton therefore hides the whole intact body, which is what SkinRig does when it falls
    // apart.
    skin->_mainTransform = main->GetTransform();
    skin->_skeletonTransform = skeleton->GetTransform();

    // One slot per skin, filled the first time that skin is built. Each needs its own mesh because
    // the body scale is baked into the vertices.
    static std::vector<MeshPtr> bodies(SkinTemplates::COUNT);
    if (!bodies[index]) {
        // Raised by half its height, so that the capsule stands on y 0 instead of being centred
        // there.
        bodies[index] = MeshParts::Shared(MeshParts::Placed(MeshBuilder::Capsule(r, h, 14, 3), {0, h / 2, 0}, {0, 0, 0}, look.bodyScale),
                               "SkinBody_" + std::to_string(index + 1));
    }
    static const MeshPtr eye = MeshParts::Shared(MeshBuilder::Sphere(0.07f, 8, 3), "SkinEye");
    static const MeshPtr cheek = MeshParts::Shared(MeshParts::Placed(MeshBuilder::Sphere(0.06f, 8, 2), {0, 0, 0}, {0, 0, 0}, {1, 0.6f, 0.4f}), "SkinCheek");
    static const MeshPtr foot = MeshParts::Shared(MeshParts::Placed(MeshBuilder::Sphere(0.14f, 8, 3), {0, 0, 0}, {0, 0, 0}, {1, 0.55f, 1.3f}), "SkinFoot");
    static std::vector<MeshPtr> accessories(SkinTemplates::COUNT);
    if (!accessories[index]) {
        const auto parts = look.accessories();
        std::vector<const engine::Mesh*> pointers;
        // The pointers refer into `parts`, which must stay alive and unchanged until Merge has
        // run. Merging lets the whole accessory be drawn by one renderer with one material.
        for (const auto& p : parts) pointers.push_back(&p);
        accessories[index] = MeshParts::Shared(MeshBuilder::Merge(pointers), "SkinAccessory_" + std::to_string(index + 1));
    }
    static const auto blush = Accent("Blush", {1.0f, 0.55f, 0.6f, 1});
    const auto accent = Accent(("Accent_" + std::to_string(index + 1)).c_str(), look.accent);

    engine::MeshRenderer* body = Part(hips->GetTransform(), "Body", bodies[index], GameMaterials::Character());
    // This list collects the renderers that wear the shared character material: body, feet and,
    // further down, the broken pieces. Eyes, cheeks and accessory stay out of it, as they have
    // materials of their own.
    skin->_skinnedMeshRenderer.push_back(body);
    // The head's surface at this offset lies at about z 0.39. The eye's centre is at 0.42 * 0.88 =
    // 0.37 and its radius is 0.07, so it stands out by about 0.05.
    Part(head->GetTransform(), "EyeLeft", eye, GameMaterials::Detail(), {-0.14f, 0.05f, r * 0.88f});
    Part(head->GetTransform(), "EyeRight", eye, GameMaterials::Detail(), {0.14f, 0.05f, r * 0.88f});
    Part(head->GetTransform(), "CheekLeft", cheek, blush, {-0.25f, -0.09f, r * 0.8f});
    Part(head->GetTransform(), "CheekRight", cheek, blush, {0.25f, -0.09f, r * 0.8f});
    Part(head->GetTransform(), "Accessory", accessories[index], accent);
    // The feet are children of the hips under these exact names, because SkinRig looks them up
    // there by name. They act as joints and visible parts at once.
    engine::MeshRenderer* leftFoot = Part(hips->GetTransform(), SkinTemplates::FOOT_LEFT, foot, GameMaterials::Character(), {-0.18f, 0.05f, 0.06f});
    engine::MeshRenderer* rightFoot = Part(hips->GetTransform(), SkinTemplates::FOOT_RIGHT, foot, GameMaterials::Character(), {0.18f, 0.05f, 0.06f});
    skin->_skinnedMeshRenderer.push_back(leftFoot);
    skin->_skinnedMeshRenderer.push_back(rightFoot);
    body->SetCastShadows(true);

    // Broken: the pieces that scatter when the character falls apart; hidden until then.
    engine::GameObject* broken = engine::GameObject::Create("Broken", root->GetTransform());
    skin->_brokenTransform = broken->GetTransform();
    static const MeshPtr chunk = MeshParts::Shared(MeshBuilder::RoundedBox({0.32f, 0.32f, 0.32f}, 0.1f, 1), "SkinChunk");
    for (int i = 0; i < 6; ++i) {
        // Six pieces stand 60 degrees apart around the body while their heights repeat 0.25, 0.55
        // and 0.85. For i = 4 the angle is 240 degrees, which gives about (-0.17, 0.55, -0.1).
        const float a = glm::radians(60.0f * static_cast<float>(i));
        const glm::vec3 at(0.2f * std::sin(a), 0.25f + 0.3f * static_cast<float>(i % 3), 0.2f * std::cos(a));
        engine::MeshRenderer* piece = Part(broken->GetTransform(), "Piece_" + std::to_string(i + 1), chunk,
                                           GameMaterials::Character(), at);
        piece->GetGameObject()->SetLayer(Layers::SKIN_PIECES);
        skin->_skinnedMeshRenderer.push_back(piece);
        // SkinRig records the placement of these transforms when it binds, so the positions set
        // here are the ones the pieces burst from and return to.
        skin->_meshTransforms.push_back(piece->GetTransform());
    }
    // Hides all six pieces through their parent. SkinRig has to switch this object on again, as
    // activating a piece alone would not show it.
    broken->SetActive(false);
    return root;
}

}  // namespace

void SkinTemplates::RegisterAll() {
    for (int i = 0; i < COUNT; ++i) {
        // The index is captured by value, because the builder outlives the loop variable and must
        // keep its own number. The name uses i + 1, so index 0 answers to "Skin_1".
        engine::Templates::Register("Skin_" + std::to_string(i + 1),
                                    [i](engine::Transform* parent) { return BuildSkin(i, parent); });
    }
}

}  // namespace fidgo
