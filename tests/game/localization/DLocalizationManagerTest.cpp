/*
 * Checks how the localization manager comes into being: created and loaded on first access,
 * rebuilt after its world is replaced, or adopted from an active component already in the world.
 * The fixture writes two text tables, and the tests read the manager's fields and translated text
 * to see which table and language it took.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/localization/DLocalizationManager.h"
#include "game/localization/TextTableFixture.h"

namespace fidgo_test {

using fidgo::DLocalizationManager;

class DLocalizationManagerTest : public TextTableFixture {
protected:
    void SetUp() override {
        TextTableFixture::SetUp();
        // Both tables define the same key with different English text, so the returned text tells
        // which table was loaded.
        WriteTable("Localization", R"(<play EN="Play" RU="Играть"/>)");
        WriteTable("Other", R"(<play EN="Go"/>)");
    }
};

TEST_F(DLocalizationManagerTest, FirstAccessCreatesALoadedManagerInTheCurrentWorld) {
    // Set before the first access, because the manager is already loaded, language included, when
    // that returns.
    SetDevice(engine::SystemLanguage::Russian);
    DLocalizationManager* manager = DLocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "Auto_DLocalizationManager");
    EXPECT_EQ(manager->resource, "Localization");
    EXPECT_TRUE(manager->runtimeLanguageDefinition);
    EXPECT_TRUE(manager->IsInited());
    EXPECT_EQ(manager->KeysTotal(), 1);
    EXPECT_EQ(manager->Language(), "RU");
    EXPECT_EQ(DLocalizationManager::Instance(), manager);
    EXPECT_EQ(Engine().ObjectCount(), 1u);

    // The manager goes with its world; the next access builds a fresh one.
    engine::Ref<DLocalizationManager> old(manager);
    Engine().LoadWorldNow("test");
    EXPECT_FALSE(old);
    DLocalizationManager* fresh = DLocalizationManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsInited());
    EXPECT_EQ(fresh->GetLocalText("play"), "Играть");
}

TEST_F(DLocalizationManagerTest, AnActiveManagerInTheWorldIsAdopted) {
    auto* hidden = engine::GameObject::Create("hidden");
    hidden->AddComponent<DLocalizationManager>()->resource = "Other";
    // Created first but inactive, so it must be passed over in favour of the placed one.
    hidden->SetActive(false);
    auto* placed = engine::GameObject::Create("placed")->AddComponent<DLocalizationManager>();
    placed->resource = "Other";

    EXPECT_EQ(DLocalizationManager::Instance(), placed);
    EXPECT_EQ(DLocalizationManager::Instance()->GetLocalText("play"), "Go");
    EXPECT_EQ(Engine().FindObjectByName("Auto_DLocalizationManager"), nullptr);
}

}  // namespace fidgo_test
