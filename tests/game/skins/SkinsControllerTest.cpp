/*
 * Tests owning, drawing, wearing, colouring and showing skins in a running match with a catalogue
 * of four small skins built in code. SetUp() registers a template for each skin and then starts
 * the match, which dresses the player in Skin_1. From there, calls on SkinsController change the
 * profile in DataManager and the Skin on the player, and the tests compare both. The materials are
 * shared by all the skins and tests, so a skin may colour only its own copies of them.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsConfig.h"
#include "game/skins/SkinsController.h"

namespace skins_test {
namespace {

using character_test::CharacterWorldFixture;
using character_test::MatchSetup;
using engine::Color;
using engine::Material;
using fidgo::TypeSkinEnum;

// Gives the same material for the same name throughout the run, so that a skin's
// _characterMaterial and the materials on its renderers are one object. The returned reference
// stays valid, because adding to a std::map does not move its entries.
const std::shared_ptr<Material>& SharedMaterial(const char* name) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& material = materials[name];
    if (!material) {
        material = std::make_shared<Material>(name);
        // A neutral grey, different from the colours the tests apply, so that an accidental change
        // to the shared material can be seen.
        material->SetColor(Material::COLOR, Color(0.5f, 0.5f, 0.5f));
    }
    return material;
}

// A skin whose body draws the character material and an "Eyes" material, with two broken
// pieces in the character material; the second piece carries a rigid body.
engine::GameObject* BuildSkin(const std::string& name, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* skin = root->AddComponent<fidgo::Skin>();
    skin->_characterMaterial = SharedMaterial("Character");
    skin->_mainTransform = engine::GameObject::Create("Main", root->GetTransform())->GetTransform();
    skin->_skeletonTransform = engine::GameObject::Create("Skeleton", root->GetTransform())->GetTransform();
    auto* body = engine::GameObject::Create("Body", skin->_mainTransform)->AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterials({SharedMaterial("Character"), SharedMaterial("Eyes")});
    // The body goes in first and the pieces after it; the colour test relies on this order when it
    // takes front() and back().
    skin->_skinnedMeshRenderer.push_back(body);
    skin->_brokenTransform = engine::GameObject::Create("Broken", root->GetTransform())->GetTransform();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* piece = engine::GameObject::Create("Piece_" + std::to_string(i + 1), skin->_brokenTransform);
        // The pieces differ in place and angle (the second is at x 0.2, turned by 30 degrees), so
        // that a mix-up of their recorded poses would be noticed.
        piece->GetTransform()->SetLocalPosition({0.2f * static_cast<float>(i), 0.5f, 0});
        piece->GetTransform()->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 0});
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(SharedMaterial("Character"));
        skin->_skinnedMeshRenderer.push_back(renderer);
        skin->_meshTransforms.push_back(piece->GetTransform());
        // Only the second piece has a body, which covers both kinds. Without gravity it does not
        // fall while a test measures its position.
        if (i == 1) piece->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    }
    // Broken pieces stay hidden on a whole character.
    skin->_brokenTransform->GetGameObject()->SetActive(false);
    return root;
}

// The catalogue, in this order: Skin_1 (weight 1), Skin_3 (3), Skin_2 (100), Skin_5 (1).
struct Entry {
    TypeSkinEnum type;
    const char* templateName;
    float chance;
};
// Skin_3 stands before Skin_2 so that catalogue order and enum order differ, and a list sorted by
// type would fail.
const Entry CATALOGUE[] = {
    {TypeSkinEnum::Skin_1, "SkinOne", 1},
    {TypeSkinEnum::Skin_3, "SkinThree", 3},
    {TypeSkinEnum::Skin_2, "SkinTwo", 100},
    {TypeSkinEnum::Skin_5, "SkinFive", 1},
};

class SkinsControllerTest : public CharacterWorldFixture {
protected:
    void SetUp() override {
        CharacterWorldFixture::SetUp();
        catalogue = std::make_shared<fidgo::SkinsConfig>();
        for (const Entry& entry : CATALOGUE) {
            const std::string name = entry.templateName;
            // The name is captured by value, because the template is built long after this loop's
            // variable has gone.
            engine::Templates::Register(name, [name](engine::Transform* parent) { return BuildSkin(name, parent); });
            fidgo::SkinInfo info;
            info._skin = engine::TemplateRef<fidgo::Skin>(name);
            info._typeSkin = entry.type;
            info._chance = entry.chance;
            catalogue->_skinsInfos.push_back(info);
        }
        MatchSetup setup;
        setup.skins = catalogue;
        // Comes after the templates and the catalogue are ready, since starting the match already
        // copies a skin onto the player.
        StartMatch(setup);
        skins = game->SkinsController();
        data = fidgo::DataManager::Instance();
    }

    // The locked skins' types, in the order the controller returns them.
    std::vector<TypeSkinEnum> Locked() const {
        std::vector<TypeSkinEnum> types;
        for (const fidgo::SkinInfo& info : skins->GetLockSkins()) types.push_back(info.TypeSkin());
        return types;
    }
    bool Owns(TypeSkinEnum type) const {
        const auto& owned = data->PlayerData().UnlockSkins;
        // Exactly one entry is required, so a skin recorded twice fails as well as a missing one.
        return std::count(owned.begin(), owned.end(), type) == 1;
    }
    // The name of the template the player's skin was copied from.
    std::string WornTemplate() const {
        std::string name = GetPlayer()->Skin()->GetGameObject()->GetName();
        // "SkinOne(Clone)" becomes "SkinOne". A name without the suffix comes back whole, as
        // find() then gives npos.
        return name.substr(0, name.find("(Clone)"));
    }
    // Finds a renderer's own copy of a shared material by its name plus the instance suffix, or
    // gives null when the renderer has none.
    static std::shared_ptr<Material> Copy(engine::Renderer& renderer, const char* name) {
        for (const auto& material : renderer.GetMaterials()) {
            if (material->GetName() == std::string(name) + Material::INSTANCE_SUFFIX) return material;
        }
        return nullptr;
    }

    std::shared_ptr<fidgo::SkinsConfig> catalogue;
    fidgo::SkinsController* skins = nullptr;
    fidgo::DataManager* data = nullptr;
};

TEST_F(SkinsControllerTest, LockedSkinsInCatalogueOrderUntilAllAreOpen) {
    // Skin_1 is missing because a new profile already owns it.
    EXPECT_EQ(Locked(), (std::vector{TypeSkinEnum::Skin_3, TypeSkinEnum::Skin_2, TypeSkinEnum::Skin_5}));
    data->UnlockSkin(TypeSkinEnum::Skin_2);
    EXPECT_EQ(Locked(), (std::vector{TypeSkinEnum::Skin_3, TypeSkinEnum::Skin_5}));
    EXPECT_FALSE(skins->IsAllSkinOpen());

    // Two skins are locked at this point and each call opens one, so the result does not depend on
    // which is drawn first.
    skins->TestBuySkin();
    skins->TestBuySkin();
    EXPECT_TRUE(Locked().empty());
    EXPECT_TRUE(skins->IsAllSkinOpen());
    // Leaves only the messages of the third purchase to be counted.
    Logs().Clear();
    // A copy and not a reference, since it has to keep the state from before the call.
    const auto owned = data->PlayerData().UnlockSkins;
    skins->TestBuySkin();
    EXPECT_EQ(Logs().Count("Все скины открыты"), 1);
    EXPECT_EQ(data->PlayerData().UnlockSkins, owned);
}

TEST_F(SkinsControllerTest, TheUnlockDrawWeighsOnlyTheLockedSkins) {
    data->UnlockSkin(TypeSkinEnum::Skin_2);  // the heavy one is owned: it never comes up
    int first = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // Seeding twice with the same number lets the test see the value that the draw is about to
        // use. It holds as long as the draw takes its value from the first call to the generator.
        engine::Random::Seed(seed);
        const float r = engine::Random::Value();
        engine::Random::Seed(seed);
        const TypeSkinEnum drawn = skins->GenerateIdUnlockSkin();
        // Skin_3 weighs 3 and Skin_5 weighs 1, so Skin_3 gets 3 / 4 of the range, up to 75. With r
        // = 0.6 the value is 60 and gives Skin_3; with r = 0.8 it is 80 and gives Skin_5.
        EXPECT_EQ(drawn, r * 100 <= 75 ? TypeSkinEnum::Skin_3 : TypeSkinEnum::Skin_5) << "r = " << r;
        first += drawn == TypeSkinEnum::Skin_3;
    }
    // About 225 of the 300 draws should give Skin_3; the wide limits only confirm that both
    // outcomes occur in roughly that share.
    EXPECT_GT(first, 180);
    EXPECT_LT(first, 270);
}

TEST_F(SkinsControllerTest, UnlockingOwnsAndWearsAndAnOwnedSkinIsOnlyWorn) {
    ASSERT_EQ(WornTemplate(), "SkinOne");
    skins->UnlockSkin(TypeSkinEnum::Skin_3);
    EXPECT_TRUE(Owns(TypeSkinEnum::Skin_3));
    EXPECT_EQ(data->PlayerData().CurrentTypeSkin, TypeSkinEnum::Skin_3);
    EXPECT_EQ(WornTemplate(), "SkinThree");

    const auto owned = data->PlayerData().UnlockSkins;
    // Skin_1 is owned from the start, so the call may change what is worn but must not add a
    // second entry.
    skins->UnlockSkin(TypeSkinEnum::Skin_1);
    EXPECT_EQ(data->PlayerData().UnlockSkins, owned) << "nothing new is owned";
    EXPECT_EQ(data->PlayerData().CurrentTypeSkin, TypeSkinEnum::Skin_1);
    EXPECT_EQ(WornTemplate(), "SkinOne");
}

TEST_F(SkinsControllerTest, SetSkinPutsACopyOnThePlayer) {
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const engine::Ref<fidgo::Skin> before(GetPlayer()->Skin());
    skins->SetSkin(TypeSkinEnum::Skin_5);
    // The old copy is destroyed by the end of this frame.
    Frames(1);
    EXPECT_FALSE(before) << "the old copy is gone";
    EXPECT_FALSE(Owns(TypeSkinEnum::Skin_5)) << "wearing is not owning";
    EXPECT_EQ(data->PlayerData().CurrentTypeSkin, TypeSkinEnum::Skin_5);
    fidgo::Skin* skin = GetPlayer()->Skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(WornTemplate(), "SkinFive");
    // The skin's parts hang under the player's own nodes and no longer under the skin's root: the
    // whole body in one, the broken pieces in another.
    EXPECT_EQ(skin->MainTransform()->GetParent(), GetPlayer()->GetTransform()->Find("SkinContent"));
    EXPECT_EQ(skin->BrokenTransform()->GetParent(), GetPlayer()->GetTransform()->Find("SkinBroken"));
    ASSERT_NE(skin->NewCharacterMaterial(), nullptr);
    EXPECT_EQ(skin->NewCharacterMaterial()->GetColor(Material::COLOR), GetPlayer()->BaseColor());
}

TEST_F(SkinsControllerTest, SetColorColoursOnlyTheCopiesOfTheCharacterMaterial) {
    fidgo::Skin* skin = GetPlayer()->Skin();
    const Color red(1, 0, 0), blue(0, 0, 1);
    skin->SetColor(red, blue);
    for (engine::Renderer* renderer : skin->_skinnedMeshRenderer) {
        EXPECT_EQ(Copy(*renderer, "Character")->GetColor(Material::COLOR), red);
    }
    auto* body = skin->_skinnedMeshRenderer.front();
    // The body draws two materials, and the one that is not the character's has to stay grey.
    EXPECT_EQ(Copy(*body, "Eyes")->GetColor(Material::COLOR), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(SharedMaterial("Character")->GetColor(Material::COLOR), Color(0.5f, 0.5f, 0.5f));
    // Each renderer has a copy of its own, and the skin remembers the one it coloured last, here
    // the second piece's.
    EXPECT_EQ(skin->NewCharacterMaterial(), Copy(*skin->_skinnedMeshRenderer.back(), "Character")) << "the last copy";

    // A skin without a matching material is not coloured and keeps what it remembered.
    const auto remembered = skin->NewCharacterMaterial();
    // None of the renderers uses this material, so the next SetColor() has nothing to colour.
    skin->_characterMaterial = SharedMaterial("Metal");
    skin->SetColor(blue, blue);
    EXPECT_EQ(skin->NewCharacterMaterial(), remembered);
    EXPECT_EQ(remembered->GetColor(Material::COLOR), red);
}

TEST_F(SkinsControllerTest, ResetRebornPutsTheBrokenPiecesBackHalfASecondLater) {
    fidgo::Skin* skin = GetPlayer()->Skin();
    // Holds one recorded pose per broken piece, in the order of MeshTransforms(), from before the
    // pieces are moved below.
    const auto& pose = skin->RecordedPose();
    ASSERT_EQ(pose.size(), 2u);
    engine::Rigidbody* body = skin->MeshTransforms()[1]->GetGameObject()->GetComponent<engine::Rigidbody>();
    for (engine::Transform* piece : skin->MeshTransforms()) {
        piece->SetLocalPosition(piece->GetLocalPosition() + glm::vec3(0, 2, 1));
        piece->SetLocalEulerAngles({40, 10, 0});
    }
    // Gives the second piece a speed, so that restoring its place alone would not be enough: it
    // would drift away again.
    body->SetVelocity({0, 0, 3});
    skin->ResetReborn();
    // At 60 frames a second this is 0.45 s, just short of the delay.
    Frames(27);
    // The piece was raised by 2, so a height more than 1 above its recorded one means that it has
    // not been put back yet.
    EXPECT_GT(skin->MeshTransforms()[0]->GetLocalPosition().y, pose[0].Position().y + 1) << "not before 0.5 s";
    // Makes 33 frames or 0.55 s in all, just past the delay.
    Frames(6);
    for (std::size_t i = 0; i < pose.size(); ++i) {
        const engine::Transform* piece = skin->MeshTransforms()[i];
        EXPECT_NEAR(glm::distance(piece->GetLocalPosition(), pose[i].Position()), 0.0f, 1e-3f) << "piece " << i;
        EXPECT_NEAR(glm::distance(piece->GetLocalEulerAngles(), pose[i].Angel()), 0.0f, 1e-2f) << "piece " << i;
    }
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 1e-5f);
}

TEST_F(SkinsControllerTest, TheShowcaseShowsOneModelInThePlayersColour) {
    engine::GameObject* showcase = engine::GameObject::Create("Showcase");
    engine::GameObject* cameraObject = engine::GameObject::Create("Showcase Camera", showcase->GetTransform());
    // The camera and the models start hidden, so that whatever is active later was switched on by
    // ShowModel().
    cameraObject->SetActive(false);
    skins->_cameraTransform = cameraObject->GetTransform();
    for (const Entry& entry : CATALOGUE) {
        engine::GameObject* model = engine::Templates::Instantiate(entry.templateName, showcase->GetTransform());
        model->SetActive(false);
        // Added in catalogue order, which is why index 3 below is Skin_5.
        skins->_objectsModelView.push_back({entry.type, model->GetComponent<fidgo::Skin>()});
    }
    // Lists the models that are switched on, so one comparison covers both the shown model and the
    // hidden ones.
    auto shown = [this] {
        std::vector<TypeSkinEnum> types;
        for (const auto& view : skins->_objectsModelView) {
            if (view.ModelTransform->GetGameObject()->IsActiveSelf()) types.push_back(view.TypeSkin);
        }
        return types;
    };
    for (TypeSkinEnum type : {TypeSkinEnum::Skin_3, TypeSkinEnum::Skin_5}) {
        skins->ShowModel(type);
        EXPECT_TRUE(cameraObject->IsActiveSelf());
        // On the second pass Skin_3 is still on from the first, so ShowModel() must also hide the
        // previous model.
        EXPECT_EQ(shown(), std::vector<TypeSkinEnum>{type});
    }
    // Skin_5, the model shown last.
    fidgo::Skin* model = skins->_objectsModelView[3].ModelTransform;
    ASSERT_NE(model->NewCharacterMaterial(), nullptr);
    // The colour comes from the player's config, although the model is not the player's own skin.
    EXPECT_EQ(model->NewCharacterMaterial()->GetColor(Material::COLOR), playerConfig->BaseColor());

    skins->HideShowModel();
    EXPECT_FALSE(cameraObject->IsActiveSelf());
    EXPECT_TRUE(shown().empty());
}

class UnlockAllTest : public SkinsControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnlockAllTest, TheRuntimeSwitchOwnsTheWholeCatalogue) {
    auto runtime = std::make_shared<fidgo::RuntimeConsoleConfig>();
    runtime->UnlockAll = GetParam();
    fidgo::GameManager::Instance()->Init(false, fidgo::StateGameEnum::Menu, engine::AudioClip(), 1, runtime);
    // SetUp() has already started a match without this config, so the skins are initialised again
    // for the switch to take effect.
    skins->Init(catalogue, playerConfig.get());
    for (const Entry& entry : CATALOGUE) {
        // With the switch on, every skin in the catalogue is owned, once each; with it off, only
        // Skin_1 is.
        EXPECT_EQ(Owns(entry.type), GetParam() || entry.type == TypeSkinEnum::Skin_1) << static_cast<int>(entry.type);
    }
    EXPECT_EQ(skins->IsAllSkinOpen(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Skins, UnlockAllTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace skins_test
