// The skin shop as a player meets it, in the game's window through mouse clicks alone: open it
// from the menu, buy a skin with the money of the save file, earn another through the video
// break, close the shop and find the last won skin on the player's character in the arena.
#include <string>

#include <gtest/gtest.h>

#include "WindowGameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Storage.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsController.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/widgets/CustomToast.h"

namespace app_test {
namespace {

constexpr std::int64_t SAVED_MONEY = 450;
constexpr double BREAK_SECONDS_AT_MOST = 15;

engine::VideoBreak* Break() { return engine::RewardedVideos::Get().Break(); }
fidgo::DataManager* Data() { return fidgo::DataManager::Instance(); }

class ShopWindowTest : public WindowGameFixture {
protected:
    bool UsesAutopilot() const override { return false; }
    void BeforeLaunch() override {
        fidgo::GameData data = fidgo::DefaultProfile::Load()->profileData;
        data.PlayerData.Money = SAVED_MONEY;
        ASSERT_TRUE(engine::Storage::Write("MainProfile.json", fidgo::SaveFile::Encode(data)));
    }
    static std::string WornModel() {
        fidgo::IDamageReceiver* player = fidgo::FidgoGame::Instance()->CharactersController()->Player();
        const auto* character = player->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        const std::string name = character->Skin()->GetGameObject()->GetName();
        return name.substr(0, name.find("(Clone)"));
    }
    // Until the roulette has landed and the shop can be used again.
    bool UntilTheRouletteLands(fidgo::ScreenShopSkin& shop) {
        return RunUntil([&] { return !shop.IsUnlocking() && Reachable(*shop._closeButton); }, 10);
    }
    // The showcase shows `worn` alone, in the shop's picture of the showcase camera.
    static void ExpectShowcaseOf(fidgo::TypeSkinEnum worn, const fidgo::ScreenShopSkin& shop) {
        const fidgo::SkinsController* skins = fidgo::FidgoGame::Instance()->SkinsController();
        for (const auto& view : skins->_objectsModelView) {
            EXPECT_EQ(view.ModelTransform->GetGameObject()->IsActiveInHierarchy(), view.TypeSkin == worn)
                << static_cast<int>(view.TypeSkin);
        }
        EXPECT_EQ(shop._modelView->camera->GetTransform(), skins->_cameraTransform);
    }
};

TEST_F(ShopWindowTest, BuyASkinEarnAnotherThroughTheVideoBreakAndWearItInTheArena) {
    ASSERT_TRUE(AcceptConsentAndWaitForMenu());
    fidgo::ScreenMenu* menu = Screen<fidgo::ScreenMenu>();
    ASSERT_TRUE(RunUntil([&] { return Reachable(*menu->_shopSkinButton); }, 10));
    ASSERT_EQ(WornModel(), "Skin_1");
    Click(*menu->_shopSkinButton);

    fidgo::ScreenShopSkin* shop = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            shop = Screen<fidgo::ScreenShopSkin>();
            return shop != nullptr && shop->IsShowed() && Reachable(*shop->_buyButton);
        },
        10));
    ASSERT_EQ(shop->_costText->GetText(), std::to_string(shop->CostUnlock()));
    ASSERT_GE(SAVED_MONEY, shop->CostUnlock());
    ASSERT_LT(SAVED_MONEY, 2 * shop->CostUnlock());
    Click(*shop->_buyButton);
    EXPECT_EQ(Data()->Money(), SAVED_MONEY - shop->CostUnlock());
    EXPECT_TRUE(shop->IsUnlocking());
    Picture("shop-roulette");
    ASSERT_TRUE(UntilTheRouletteLands(*shop));
    Picture("shop-won");
    const fidgo::TypeSkinEnum bought = Data()->PlayerData().CurrentTypeSkin;
    EXPECT_NE(bought, fidgo::TypeSkinEnum::Skin_1);
    ExpectShowcaseOf(bought, *shop);

    // What is left is too little for a second unlock: the toast says so and nothing changes.
    Click(*shop->_buyButton);
    EXPECT_EQ(engine::FindObjectOfType<fidgo::CustomToast>()->text->GetText(), "Not enough coins!");
    EXPECT_EQ(Data()->PlayerData().UnlockSkins.size(), 2u);

    // The video break, watched to its end, unlocks another one for nothing.
    Click(*shop->_buyAdsButton);
    ASSERT_NE(Break(), nullptr);
    Picture("shop-video-break");
    ASSERT_TRUE(RunUntil([] { return Break()->IsCountdownOver(); }, BREAK_SECONDS_AT_MOST));
    Click(*Break()->CloseButton());
    ASSERT_TRUE(RunUntil([] { return Break() == nullptr; }, 2));
    ASSERT_TRUE(UntilTheRouletteLands(*shop));
    const fidgo::TypeSkinEnum earned = Data()->PlayerData().CurrentTypeSkin;
    EXPECT_EQ(Data()->PlayerData().UnlockSkins.size(), 3u);
    EXPECT_NE(earned, bought);
    EXPECT_EQ(Data()->Money(), SAVED_MONEY - shop->CostUnlock());
    ExpectShowcaseOf(earned, *shop);

    Click(*shop->_closeButton);
    ASSERT_TRUE(RunUntil([&] { return !shop->IsShowed() && Reachable(*menu->_playButton); }, 5));
    EXPECT_EQ(WornModel(), "Skin_" + std::to_string(static_cast<int>(earned) + 1));
    EXPECT_EQ(Logs().CountContaining("not found!"), 0);
}

}  // namespace
}  // namespace app_test
