// The skin shop as a player meets it, in the game's window through mouse clicks alone: open it
// from the menu, buy a skin with the money of the save file, earn another through the video
// break, close the shop and find the last won skin on the player's character in the arena.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowGameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Storage.h"
#include "engine/sdk/RewardedVideos.h"
#include "engine/sdk/VideoBreak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputSystem.h"
#include "game/characters/Character.h"
#include "game/characters/CharactersController.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/profile/DefaultProfile.h"
#include "game/profile/SaveFile.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/skins/ShopItem.h"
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
    fidgo::ScreenShopSkin* OpenShop() {
        if (!AcceptConsentAndWaitForMenu()) return nullptr;
        fidgo::ScreenMenu* menu = Screen<fidgo::ScreenMenu>();
        if (!RunUntil([&] { return Reachable(*menu->_shopSkinButton); }, 10)) return nullptr;
        Click(*menu->_shopSkinButton);
        fidgo::ScreenShopSkin* shop = nullptr;
        const bool open = RunUntil(
            [&] {
                shop = Screen<fidgo::ScreenShopSkin>();
                return shop != nullptr && shop->IsShowed() && Reachable(*shop->_buyButton);
            },
            10);
        return open ? shop : nullptr;
    }
    void Press(SDL_Scancode key) {
        Key(key, true);
        Key(key, false);
    }
    engine::Selectable* Focused() { return Host().UIInput().Focus().Focused(); }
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
    fidgo::ScreenShopSkin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    fidgo::ScreenMenu* menu = Screen<fidgo::ScreenMenu>();
    ASSERT_EQ(WornModel(), "Skin_1");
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

// With the keys alone: the focus starts on the buy button, walks up onto the tiles and on to the
// close button, and Enter on a tile of the top row (owned or locked) spends nothing; nothing of
// the menu under the shop takes the focus.
TEST_F(ShopWindowTest, TheKeysStartOnTheBuyButtonAndWalkTheTiles) {
    fidgo::ScreenShopSkin* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Focused(), shop->_buyButton.Get()) << "the first Enter shows the focus on the main action";
    std::vector<const engine::Selectable*> tiles;
    for (const auto& tile : shop->_shopItems) tiles.push_back(tile->_selectButton.Get());
    for (int i = 0; i < 3; ++i) Press(SDL_SCANCODE_UP);
    ASSERT_NE(std::find(tiles.begin(), tiles.end(), Focused()), tiles.end()) << "the arrows reach the tiles";
    const auto* top = static_cast<const engine::RectTransform*>(Focused()->GetTransform());
    EXPECT_EQ(top->GetWorldRect().Center().y, static_cast<const engine::RectTransform*>(tiles[0]->GetTransform())->GetWorldRect().Center().y)
        << "three steps up from the buttons is the top row";
    Press(SDL_SCANCODE_UP);
    EXPECT_EQ(Focused(), shop->_closeButton.Get()) << "above the tiles the close button, nothing of the menu under the shop: "
                                                   << (Focused() ? Focused()->GetGameObject()->GetName() : "none");
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Data()->PlayerData().CurrentTypeSkin, fidgo::TypeSkinEnum::Skin_1);
    EXPECT_EQ(Data()->Money(), SAVED_MONEY);
}

}  // namespace
}  // namespace app_test
