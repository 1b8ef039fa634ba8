// The skin shop as a player meets it, in a hidden window (SDL's offscreen driver) and through
// mouse clicks alone: open it from the menu, buy a skin with the money of the save file, close
// it and find the won skin on the player's character in the arena.
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "WindowPointer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Storage.h"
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
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenMenu.h"

namespace app_test {
namespace {

constexpr std::int64_t SAVED_MONEY = 450;

class ShopWindowTest : public HostFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HostFixture::SetUp();
        if (!Host().HasWindow()) GTEST_SKIP() << "no window here";
    }
    fidgo_app::GameHost::Options HostOptions() const override {
        fidgo_app::GameHost::Options options;
        options.headless = false;
        options.size = {360, 640};
        return options;
    }
    void BeforeLaunch() override {
        fidgo::GameData data = fidgo::DefaultProfile::Load()->profileData;
        data.PlayerData.Money = SAVED_MONEY;
        ASSERT_TRUE(engine::Storage::Write("MainProfile.json", fidgo::SaveFile::Encode(data)));
    }
    template <class F>
    bool Await(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Host().Frame();
            Host().Present();
        }
        return done();
    }
    template <class T>
    static T* Screen() {
        fidgo::GUIController* screens = fidgo::GUIController::Existing();
        return screens != nullptr ? screens->FoundScreen<T>() : nullptr;
    }
    static std::string WornModel() {
        fidgo::IDamageReceiver* player = fidgo::FidgoGame::Instance()->CharactersController()->Player();
        const auto* character = player->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        const std::string name = character->Skin()->GetGameObject()->GetName();
        return name.substr(0, name.find("(Clone)"));
    }
};

TEST_F(ShopWindowTest, OpenTheShopFromTheMenuBuyASkinAndWearItInTheArena) {
    WindowPointer pointer(Host());
    fidgo::ScreenMenu* menu = nullptr;
    ASSERT_TRUE(Await(
        [&] {
            menu = Screen<fidgo::ScreenMenu>();
            return menu != nullptr && menu->IsShowed() && WindowPointer::Reachable(*menu->_shopSkinButton) &&
                   fidgo::FidgoGame::Instance()->CharactersController()->Player() != nullptr;
        },
        900));
    ASSERT_EQ(WornModel(), "Skin_1");
    pointer.Click(*menu->_shopSkinButton);

    fidgo::ScreenShopSkin* shop = nullptr;
    ASSERT_TRUE(Await(
        [&] {
            shop = Screen<fidgo::ScreenShopSkin>();
            return shop != nullptr && shop->IsShowed() && WindowPointer::Reachable(*shop->_buyButton);
        },
        120));
    ASSERT_EQ(shop->_costText->GetText(), std::to_string(shop->CostUnlock()));
    ASSERT_GE(SAVED_MONEY, shop->CostUnlock());
    pointer.Click(*shop->_buyButton);
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), SAVED_MONEY - shop->CostUnlock());
    ASSERT_TRUE(Await([&] { return !shop->IsUnlocking() && WindowPointer::Reachable(*shop->_closeButton); }, 900))
        << "the roulette ends";
    const fidgo::TypeSkinEnum won = fidgo::DataManager::Instance()->PlayerData().CurrentTypeSkin;
    EXPECT_NE(won, fidgo::TypeSkinEnum::Skin_1);
    // The showcase shows the won skin, in the shop's picture of the showcase camera.
    const fidgo::SkinsController* skins = fidgo::FidgoGame::Instance()->SkinsController();
    for (const auto& view : skins->_objectsModelView) {
        EXPECT_EQ(view.ModelTransform->GetGameObject()->IsActiveInHierarchy(), view.TypeSkin == won) << static_cast<int>(view.TypeSkin);
    }
    EXPECT_EQ(shop->_modelView->camera->GetTransform(), skins->_cameraTransform);

    // What was left is too little for a second unlock: the toast says so, and nothing changes.
    pointer.Click(*shop->_buyButton);
    EXPECT_EQ(fidgo::DataManager::Instance()->PlayerData().UnlockSkins.size(), 2u);

    pointer.Click(*shop->_closeButton);
    ASSERT_TRUE(Await([&] { return !shop->IsShowed() && WindowPointer::Reachable(*menu->_playButton); }, 120));
    EXPECT_EQ(WornModel(), "Skin_" + std::to_string(static_cast<int>(won) + 1));
    EXPECT_EQ(Logs().CountContaining("not found!"), 0);
}

}  // namespace
}  // namespace app_test
