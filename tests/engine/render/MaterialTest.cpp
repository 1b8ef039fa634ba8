/*
 * Checks how a mesh renderer shares materials with others and when it gets copies of its own. The
 * fixture gives a renderer two shared materials; asking for its materials makes the copies, which
 * are drawn from then on, and setting shared materials anew drops them. The last test takes a
 * material by itself and checks its colours by name, with their defaults.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _body = std::make_shared<Material>("Body");
        _body->SetColor(Material::COLOR, {0.2f, 0.4f, 0.6f, 1.0f});
        _eyes = std::make_shared<Material>("Eyes", engine::ShaderType::Unlit);
        _renderer = engine::GameObject::Create("figure")->AddComponent<MeshRenderer>();
        _renderer->SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::Capsule()));
        _renderer->SetSharedMaterials({_body, _eyes});
    }

    // Held here as well as by the renderer, so a test can compare the originals after copies are
    // made. Their shaders differ, to show that a copy keeps its own.
    std::shared_ptr<Material> _body, _eyes;
    MeshRenderer* _renderer = nullptr;
};

TEST_F(MaterialTest, RendererCopiesAreMadeOnFirstAccessAndNamedAsInstances) {
    // These two checks must come before GetMaterials, which makes the copies.
    EXPECT_FALSE(_renderer->HasOwnMaterials());
    EXPECT_EQ(_renderer->DrawnMaterials()[0], _body);

    const auto& copies = _renderer->GetMaterials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetName(), "Body (Instance)");
    EXPECT_EQ(copies[1]->GetName(), "Eyes (Instance)");
    EXPECT_EQ(copies[1]->GetShader(), engine::ShaderType::Unlit);
    EXPECT_EQ(copies[0]->GetColor(Material::COLOR), _body->GetColor(Material::COLOR));
    // Compares the pointers: the colours are equal, yet the objects are separate.
    EXPECT_NE(copies[0], _body);
    // Later accesses hand out the same copies, and those are what is drawn.
    EXPECT_EQ(_renderer->GetMaterials()[0], copies[0]);
    EXPECT_EQ(_renderer->GetMaterial(), copies[0]);
    EXPECT_EQ(_renderer->DrawnMaterials()[0], copies[0]);
    // The shared list still holds the originals.
    EXPECT_EQ(_renderer->SharedMaterials()[0], _body);
}

TEST_F(MaterialTest, ColourSetOnTheCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
    auto* other = engine::GameObject::Create("other")->AddComponent<MeshRenderer>();
    // The very same object as the figure's first material, so a colour that leaked into it would
    // show here too.
    other->SetSharedMaterial(_body);
    const Color red{1, 0, 0, 1};

    _renderer->GetMaterials()[0]->SetColor(Material::COLOR, red);

    EXPECT_EQ(_renderer->GetMaterials()[0]->GetColor(Material::COLOR), red);
    EXPECT_EQ(_body->GetColor(Material::COLOR), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(other->DrawnMaterials()[0]->GetColor(Material::COLOR), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // A copy of a copy is named from the copy's name, as a second renderer copying it would be.
    EXPECT_EQ(_renderer->GetMaterials()[0]->Instantiate()->GetName(), "Body (Instance) (Instance)");
}

TEST_F(MaterialTest, NewSharedMaterialsDropTheCopies) {
    // Makes the copies first; otherwise there would be none to drop.
    _renderer->GetMaterials()[0]->SetColor(Material::COLOR, {1, 0, 0, 1});
    auto replacement = std::make_shared<Material>("Ghost", engine::ShaderType::Transparent);
    _renderer->SetSharedMaterial(replacement);

    EXPECT_FALSE(_renderer->HasOwnMaterials());
    // One material replaces the whole list, so the second slot goes as well.
    ASSERT_EQ(_renderer->DrawnMaterials().size(), 1u);
    EXPECT_EQ(_renderer->DrawnMaterials()[0], replacement);
    // The next copy is made from the new material, and nothing of the red one carries over.
    EXPECT_EQ(_renderer->GetMaterials()[0]->GetName(), "Ghost (Instance)");
}

TEST(MaterialProperties, KnownPropertiesAndAddedOnes) {
    Material material("Glow");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_Color"), Color::White());
    EXPECT_EQ(material.GetEmissionColor(), Color::Black());

    EXPECT_FALSE(material.HasProperty("_RimColor"));
    // A name the material lacks reads as clear rather than failing, and setting a colour under
    // that name adds it.
    EXPECT_EQ(material.GetColor("_RimColor"), Color::Clear());
    material.SetColor("_RimColor", {0, 1, 0, 1});
    EXPECT_TRUE(material.HasProperty("_RimColor"));
    EXPECT_EQ(material.GetColor("_RimColor"), (Color{0, 1, 0, 1}));

    // The named accessors and the property strings reach the same value, whichever of them wrote
    // it.
    material.SetColor("_EmissionColor", {0.5f, 0.5f, 0, 1});
    EXPECT_EQ(material.GetEmissionColor(), (Color{0.5f, 0.5f, 0, 1}));
    material.SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(material.GetColor("_Color"), (Color{0, 0, 1, 1}));
    // Copies carry every property.
    EXPECT_EQ(material.Instantiate()->GetColor("_RimColor"), (Color{0, 1, 0, 1}));
}

}  // namespace
