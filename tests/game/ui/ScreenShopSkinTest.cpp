// The skin shop on its own template, over a catalogue of four skins (Skin_1 owned and worn,
// Skin_2, Skin_3 and Skin_4 locked) with a price of 300, a showcase of one model per skin and
// a scripted video provider; no characters stand in the world.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/characters/CharactersController.h"
#include "game/content/UiPalette.h"
#include "game/match/FidgoGame.h"
#include "game/skins/ScreenShopSkin.h"
#include "game/skins/ShopItem.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsConfig.h"
#include "game/skins/SkinsController.h"
#include "ScreensFixture.h"
#include "game/ui/widgets/CustomToast.h"

namespace skins_test {
namespace {

using fidgo::ScreenShopSkin;
using fidgo::ShopItem;
using fidgo::TypeSkinEnum;

constexpr int PRICE = 300;
// The tests use a skin's enum value as its tile index, so this order has to follow the values:
// Skin_1 is 0 and sits on tile 0, Skin_4 is 3 and sits on tile 3.
constexpr TypeSkinEnum CATALOGUE[] = {TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_2, TypeSkinEnum::Skin_3, TypeSkinEnum::Skin_4};

class ScreenShopSkinTest : public game_ui_test::ScreensFixture {
protected:
    // Runs after the profile is initialised and before the controller exists, so the video
    // provider, the toast and the configured game are in place when the shop screen is made.
    void BeforeScreens() override {
        ads = engine::GameObject::Create("Ads")->AddComponent<game_ui_test::ScriptedAds>();
        engine::RectTransform* toastNode = engine::RectTransform::CreateNode("Toast");
        toast = toastNode->GetGameObject()->AddComponent<fidgo::CustomToast>();
        toast->canvasGroup = toastNode->GetGameObject()->AddComponent<engine::CanvasGroup>();
        toast->text = engine::RectTransform::CreateNode("Message", toastNode)->GetGameObject()->AddComponent<engine::Text>();

        auto catalogue = std::make_shared<fidgo::SkinsConfig>();
        catalogue->_costUnlock = PRICE;
        skins = engine::GameObject::Create("Skins")->AddComponent<fidgo::SkinsController>();
        engine::GameObject* camera = engine::GameObject::Create("Showcase Camera");
        camera->AddComponent<engine::Camera>()->output = engine::Camera::OutputType::UiView;
        // The camera and the models start inactive, so an active one later means that the shop
        // switched it on; Shown() relies on this.
        camera->SetActive(false);
        skins->_cameraTransform = camera->GetTransform();
        engine::GameObject* firework = engine::GameObject::Create("Firework", camera->GetTransform());
        firework->SetActive(false);
        skins->_showcaseFireworks = {firework->GetTransform()};
        for (TypeSkinEnum type : CATALOGUE) {
            fidgo::SkinInfo info;
            info._typeSkin = type;
            // The sprite number is the enum value plus one, so value 0 gives "skin_1". The locked
            // sprite is the same for all four, which is why an icon check can tell locked from
            // owned but not one locked skin from another.
            info._skinSprite = "skin_" + std::to_string(static_cast<int>(type) + 1);
            info._skinLockSprite = "skin_locked";
            catalogue->_skinsInfos.push_back(info);
            engine::GameObject* model = engine::GameObject::Create("Model_" + info._skinSprite);
            model->SetActive(false);
            skins->_objectsModelView.push_back({type, model->AddComponent<fidgo::Skin>()});
        }
        // The catalogue and the model list are complete before Init() gets them. The same
        // catalogue then goes into the match setup, so the price, the tiles and the showcase
        // models describe the same four skins.
        skins->Init(catalogue, nullptr);
        fidgo::MatchSetup setup;
        setup.skinsConfig = catalogue;
        setup.skinsController = skins;
        setup.charactersController = engine::GameObject::Create("Characters")->AddComponent<fidgo::CharactersController>();
        engine::GameObject::Create("Game")->AddComponent<fidgo::FidgoGame>()->Configure(setup);
    }

    ScreenShopSkin* Open() {
        ScreenShopSkin* shop = Show<ScreenShopSkin>();
        // 0.3 s comes to 18 frames, run so that checks see the shop after it has opened and not in
        // the frame of the call.
        Seconds(0.3f);
        return shop;
    }
    // at() throws on an index beyond the tiles, so a wrong index fails the test instead of reading
    // past the end.
    ShopItem* Tile(int i) const { return Screen<ScreenShopSkin>()->_shopItems.at(static_cast<std::size_t>(i)).Get(); }
    // The ids of the highlighted tiles.
    std::vector<int> Lit() const {
        // Collects every lit tile instead of stopping at the first, so comparing with a
        // one-element list also proves that no other tile is lit.
        std::vector<int> ids;
        for (const auto& tile : Screen<ScreenShopSkin>()->_shopItems) {
            if (tile->IsSelected()) ids.push_back(tile->Id());
        }
        return ids;
    }
    std::string Icon(int i) const {
        const engine::Image* icon = Tile(i)->_iconImage.Get();
        return icon->GetGameObject()->IsActiveSelf() ? icon->sprite : "<hidden>";
    }
    bool Owns(TypeSkinEnum type) const { return !data->CheckLockSkin(type); }
    TypeSkinEnum Worn() const { return data->PlayerData().CurrentTypeSkin; }
    // The showcase model on show, -1 for none.
    int Shown() const {
        // A model counts as shown only while the showcase camera is active too, so an active model
        // behind a switched-off camera still gives -1. If several models were active, the last in
        // the list would be reported.
        int shown = -1;
        for (const auto& view : skins->_objectsModelView) {
            if (view.ModelTransform->GetGameObject()->IsActiveSelf()) shown = static_cast<int>(view.TypeSkin);
        }
        return skins->_cameraTransform->GetGameObject()->IsActiveSelf() ? shown : -1;
    }
    bool FireworksOn() const { return skins->_showcaseFireworks[0]->GetGameObject()->IsActiveSelf(); }
    // Reads the button's own flag and nothing else: a faded or hidden button can still count as
    // clickable here, unlike with Pressable() in the base fixture.
    static bool Clickable(const engine::Ref<engine::Button>& button) { return button->interactable; }
    // The draw the next unlock makes from seed `seed`, without changing anything.
    TypeSkinEnum DrawFrom(std::uint64_t seed) const {
        // Seeds, draws, then seeds again, so the unlock that follows repeats the same draw.
        // Nothing may use the random generator between this call and the unlock, and the set of
        // locked skins must stay the same, or the predicted skin will differ from the one won.
        engine::Random::Seed(seed);
        const TypeSkinEnum won = skins->GenerateIdUnlockSkin();
        engine::Random::Seed(seed);
        return won;
    }

    game_ui_test::ScriptedAds* ads = nullptr;
    fidgo::CustomToast* toast = nullptr;
    fidgo::SkinsController* skins = nullptr;
};

TEST_F(ScreenShopSkinTest, ShownTheShopListsTheCatalogueWithTheWornSkinLitAndThePrice) {
    ScreenShopSkin* shop = Open();
    EXPECT_EQ(shop->_costText->GetText(), "300");
    EXPECT_EQ(Lit(), (std::vector<int>{0}));
    EXPECT_EQ(Icon(0), "skin_1");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Icon(i), "skin_locked") << "tile " << i;
    // The shop has more tiles than the catalogue has skins; tiles 4 to 8 stay without a skin and
    // hide their icon.
    for (int i = 4; i < 9; ++i) {
        EXPECT_EQ(Tile(i)->Id(), ShopItem::NO_SKIN);
        EXPECT_EQ(Icon(i), "<hidden>");
    }
    EXPECT_EQ(Shown(), 0) << "the worn skin in the showcase";
    EXPECT_EQ(shop->_modelView->camera.Get(), skins->_cameraTransform->GetGameObject()->GetComponent<engine::Camera>());
    EXPECT_TRUE(Clickable(shop->_buyButton));
    EXPECT_TRUE(Clickable(shop->_buyAdsButton));

    // The rays turn by their speed every frame.
    const glm::vec3 before = shop->_backRotateTransform->GetLocalEulerAngles();
    Frames(4);
    EXPECT_NEAR(shop->_backRotateTransform->GetLocalEulerAngles().z - before.z, 4 * shop->_speedRotate, 1e-3f);

    // Closing hides the showcase.
    shop->CloseScreen();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(ScreenShopSkinTest, BuyingTakesThePriceOrToastsWhenMoneyIsShort) {
    struct Case {
        std::int64_t money;
        bool bought;
        std::int64_t left;
    };
    // The cases share one profile, so their order matters. The two paid ones take the locked skins
    // from three to one, and each still finds at least two to spin over. A third paid case would
    // unlock the last skin at once and fail the IsUnlocking() check. The pair 300 and 299 tests
    // the exact limit: 300 buys and leaves 0, 299 buys nothing.
    const Case cases[] = {{1000, true, 700}, {PRICE, true, 0}, {PRICE - 1, false, PRICE - 1}, {0, false, 0}};
    ScreenShopSkin* shop = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        // The shop is closed while the money changes and then reopened, so the face colour is
        // checked as a player would find it on entering.
        shop->CloseScreen();
        data->SetMoney(c.money);
        Open();
        const int clicks = Played("button_click");
        EXPECT_EQ(shop->_buyFaceImage->color, c.bought ? fidgo::UiPalette::GREEN : fidgo::UiPalette::SWITCH_OFF)
            << "the face says whether the player can pay";
        const std::size_t owned = data->PlayerData().UnlockSkins.size();
        // Cleared so that a message left by an earlier case is not taken for this one's.
        toast->text->SetText("");

        shop->_buyButton->onClick.Invoke();
        EXPECT_EQ(Played("button_click"), clicks + 1);
        EXPECT_EQ(data->Money(), c.left);
        EXPECT_EQ(data->PlayerData().UnlockSkins.size(), owned + (c.bought ? 1 : 0));
        EXPECT_EQ(shop->IsUnlocking(), c.bought);
        // A failed purchase leaves the button clickable, since lack of money is answered by the
        // toast; a successful one turns it off while the roulette runs.
        EXPECT_EQ(Clickable(shop->_buyButton), !c.bought);
        EXPECT_EQ(toast->text->GetText(), c.bought ? "" : "Not enough coins!");

        if (c.bought) {
            // The face already follows the money left after paying: 700 still covers another 300,
            // 0 does not.
            EXPECT_EQ(shop->_buyFaceImage->color, c.left >= PRICE ? fidgo::UiPalette::GREEN : fidgo::UiPalette::SWITCH_OFF);
            // Longer than the whole roulette: ten steps of at most 19 frames are 190 frames, about
            // 3.2 s.
            Seconds(3.5f);
            EXPECT_FALSE(shop->IsUnlocking());
        }
    }
}

// Each highlight of the roulette lights one of the tiles that were locked when it began, never
// the same twice running (with two locked skins the lights alternate); after ten steps of 0.3 s
// the drawn skin's tile is lit, owned, worn and shown, with the win sound and the fireworks.
TEST_F(ScreenShopSkinTest, TheRouletteRunsOverTheLockedTilesAndLandsOnTheDrawnSkin) {
    ScreenShopSkin* shop = Open();
    // The first round has three locked skins and the second two, because the first win is kept. A
    // third seed would find a single locked skin, which unlocks without a roulette, and the ASSERT
    // on IsUnlocking() would fail.
    for (std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        // Gathered before the unlock, because the won skin counts as owned from the start and
        // would be missing from a later list although its tile still takes part.
        std::set<int> locked;
        for (TypeSkinEnum type : CATALOGUE) {
            if (!Owns(type)) locked.insert(static_cast<int>(type));
        }
        data->SetMoney(PRICE);
        shop->CloseScreen();
        Seconds(0.3f);
        Open();
        const int buys = Played("buy"), fireworks = Played("fireworks");
        const TypeSkinEnum won = DrawFrom(seed);
        shop->UnlockSkin();
        ASSERT_TRUE(shop->IsUnlocking());
        EXPECT_TRUE(Owns(won)) << "owned from the first step on";
        // The id is kept in a local because RouletteSound() goes back to -1 at the end, when the
        // test still has to ask whether this sound stopped.
        const int rouletteSound = shop->RouletteSound();
        EXPECT_TRUE(sounds->IsPlaying(rouletteSound));
        // Tile 0 lights although its skin is owned, and in the second round although another skin
        // is worn. The picks among the locked tiles begin with the next step.
        EXPECT_EQ(Lit(), (std::vector<int>{0})) << "the first tile lights first";

        std::vector<int> picks;
        int frames = 0;
        // The cap is about twice the expected 180 to 190 frames, so a roulette that never ends
        // fails the checks below instead of hanging the test.
        while (shop->IsUnlocking() && frames < 400) {
            Frames(1);
            ++frames;
            // In the frame that ends the roulette the won tile is lit and the buttons are on
            // again, so that frame is counted in the time but not examined as a pick.
            if (!shop->IsUnlocking()) break;
            const std::vector<int> lit = Lit();
            ASSERT_EQ(lit.size(), 1u);
            // Skips the opening light on tile 0, then records each change of tile. Once picks has
            // an entry, a return to tile 0 is recorded too and fails the locked check. A tile
            // picked twice running would merge into one entry and leave fewer than nine.
            if (lit[0] != 0 || !picks.empty()) {
                if (picks.empty() || picks.back() != lit[0]) picks.push_back(lit[0]);
            }
            EXPECT_FALSE(Clickable(shop->_buyButton));
            EXPECT_FALSE(Clickable(shop->_buyAdsButton));
        }
        // Each step waits 0.3 s of real time, resumed on the first frame after it (18 or 19 frames).
        EXPECT_NEAR(frames / 60.0f, ScreenShopSkin::ROULETTE_STEPS * ScreenShopSkin::ROULETTE_STEP_SECONDS, 0.2f);
        // Nine picks seen lit for a step each (the tenth is replaced in the frame it is made),
        // each a locked tile and none the same as the one before.
        ASSERT_EQ(picks.size(), 9u);
        // The set is sorted, so begin() is the lowest locked tile: tile 1 in the first round.
        EXPECT_NE(picks[0], *locked.begin()) << "the first pick moves off the first locked tile";
        for (std::size_t i = 0; i < picks.size(); ++i) {
            EXPECT_TRUE(locked.count(picks[i])) << picks[i];
            if (i > 0) {
                EXPECT_NE(picks[i], picks[i - 1]);
            }
        }
        EXPECT_EQ(Lit(), (std::vector<int>{static_cast<int>(won)}));
        EXPECT_EQ(Icon(static_cast<int>(won)), "skin_" + std::to_string(static_cast<int>(won) + 1));
        EXPECT_EQ(Worn(), won);
        EXPECT_EQ(Shown(), static_cast<int>(won));
        EXPECT_FALSE(sounds->IsPlaying(rouletteSound));
        EXPECT_EQ(shop->RouletteSound(), -1);
        EXPECT_EQ(Played("buy"), buys + 1);
        EXPECT_EQ(Played("fireworks"), fireworks + 1);
        EXPECT_TRUE(FireworksOn());
        EXPECT_TRUE(Clickable(shop->_buyButton));
    }
}

// With one skin left the unlock has nothing to spin over: it ends in the same frame, and with
// every skin owned both unlock buttons stay off.
TEST_F(ScreenShopSkinTest, TheLastSkinUnlocksAtOnceAndThenBothUnlockButtonsAreOff) {
    data->UnlockSkin(TypeSkinEnum::Skin_2);
    data->UnlockSkin(TypeSkinEnum::Skin_4);
    // Money for two purchases but only one skin left: 300 remains afterwards, so a disabled buy
    // button can only come from the lack of skins, not of coins.
    data->SetMoney(2 * PRICE);
    ScreenShopSkin* shop = Open();
    shop->UnlockSkin();
    EXPECT_FALSE(shop->IsUnlocking());
    EXPECT_EQ(Worn(), TypeSkinEnum::Skin_3);
    EXPECT_EQ(Lit(), (std::vector<int>{2}));
    EXPECT_EQ(Icon(2), "skin_3");
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_TRUE(FireworksOn());
    EXPECT_EQ(data->Money(), PRICE);
    // The first pass checks the buttons right after the unlock, the second after closing and
    // reopening the shop.
    for (const char* reopened : {"at once", "shown again"}) {
        SCOPED_TRACE(reopened);
        EXPECT_FALSE(Clickable(shop->_buyButton));
        EXPECT_FALSE(Clickable(shop->_buyAdsButton));
        shop->CloseScreen();
        Seconds(0.3f);
        Open();
    }
}

TEST_F(ScreenShopSkinTest, ClosingMidRouletteStopsItAndReopeningShowsTheWonSkinOwnedAndWorn) {
    data->SetMoney(PRICE);
    ScreenShopSkin* shop = Open();
    const TypeSkinEnum won = DrawFrom(7);
    shop->UnlockSkin();
    // One second is 60 frames, so the roulette is in its fourth step of ten when the shop closes.
    Seconds(1.0f);
    const int rouletteSound = shop->RouletteSound();
    shop->_closeButton->onClick.Invoke();
    EXPECT_FALSE(shop->IsUnlocking());
    EXPECT_FALSE(sounds->IsPlaying(rouletteSound));
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(FireworksOn());
    // Together with the second before the close this passes the roulette's full length, so an end
    // that was still pending would have played its sound by now.
    Seconds(3.0f);
    EXPECT_EQ(Played("buy"), 0) << "the stopped roulette never ends";

    Open();
    // The skin was granted when the unlock began, so closing early cuts only the spin short.
    EXPECT_EQ(Lit(), (std::vector<int>{static_cast<int>(won)}));
    EXPECT_EQ(Icon(static_cast<int>(won)), "skin_" + std::to_string(static_cast<int>(won) + 1));
    EXPECT_EQ(Shown(), static_cast<int>(won));
    EXPECT_TRUE(Clickable(shop->_buyButton));
}

// A video unlocks only when it was watched to the end; the request carries no failure or skip
// handler, so those outcomes change nothing.
TEST_F(ScreenShopSkinTest, AWatchedVideoStartsTheRouletteAndNothingElseDoes) {
    ScreenShopSkin* shop = Open();
    // The click only sends the request. The provider stores the callbacks, and the test later
    // calls success itself to stand for a video watched to the end.
    shop->_buyAdsButton->onClick.Invoke();
    ASSERT_EQ(ads->requests, 1);
    EXPECT_FALSE(ads->failed);
    EXPECT_FALSE(ads->skipped);
    EXPECT_FALSE(shop->IsUnlocking());
    EXPECT_EQ(data->PlayerData().UnlockSkins.size(), 1u);
    ads->success();
    EXPECT_TRUE(shop->IsUnlocking());
    EXPECT_EQ(data->PlayerData().UnlockSkins.size(), 2u);
    EXPECT_EQ(data->Money(), 0) << "free";

    // A late success after every skin was won otherwise gives nothing and draws nothing.
    Seconds(3.5f);
    // This second request is made while skins are still locked, since with all of them owned the
    // button is off. Its callback then arrives after the catalogue has been won, when there is
    // nothing left to draw.
    shop->_buyAdsButton->onClick.Invoke();
    for (TypeSkinEnum type : CATALOGUE) data->UnlockSkin(type);
    ads->success();
    EXPECT_FALSE(shop->IsUnlocking());
}

TEST_F(ScreenShopSkinTest, TappingAnOwnedTileWearsItAndALockedOneOnlyClicks) {
    data->UnlockSkin(TypeSkinEnum::Skin_3);
    ScreenShopSkin* shop = Open();
    struct Case {
        int tile;
        TypeSkinEnum worn;
        int lit;
    };
    // Each case starts from the skin the last one left on: tile 2 puts on Skin_3, the locked tile
    // 1 and the empty tile 5 leave it on, and tile 0 changes back to Skin_1.
    const Case cases[] = {{2, TypeSkinEnum::Skin_3, 2}, {1, TypeSkinEnum::Skin_3, 2}, {5, TypeSkinEnum::Skin_3, 2},
                          {0, TypeSkinEnum::Skin_1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        const int clicks = Played("button_click");
        Tile(c.tile)->_selectButton->onClick.Invoke();
        // Tiles below 4 carry a skin and click even when it is locked; tile 5 carries none and
        // stays silent.
        EXPECT_EQ(Played("button_click"), clicks + (c.tile < 4 ? 1 : 0)) << "a tile without a skin has no handler";
        EXPECT_EQ(Worn(), c.worn);
        EXPECT_EQ(Lit(), (std::vector<int>{c.lit}));
        EXPECT_EQ(Shown(), static_cast<int>(c.worn));
    }
    EXPECT_FALSE(shop->IsUnlocking());
}

}  // namespace
}  // namespace skins_test
