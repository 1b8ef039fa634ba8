/*
 * Runs the skin shop: tiles filled from the catalogue, payment by money or rewarded video, and a
 * roulette that stops on the won skin. Start matches tiles to catalogue entries by position, and
 * OnShow brings them in line with the profile. Both ways to pay meet in Unlock, which starts the
 * StartUnlocking coroutine. That coroutine grants the skin before its first wait, so OnHide can
 * stop the animation without losing the prize. Locks and the worn skin are read from DataManager;
 * the tiles only display them.
 */
#include "game/skins/ScreenShopSkin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/services/RewardedAdsController.h"
#include "game/skins/ShopItem.h"
#include "game/skins/SkinsController.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/UiSound.h"
#include "game/ui/widgets/ToastMessage.h"

namespace fidgo {

SkinsController* ScreenShopSkin::Skins() {
    FidgoGame* game = FidgoGame::Existing();
    return game != nullptr ? game->SkinsController() : nullptr;
}

void ScreenShopSkin::Awake() {
    // Listeners already on the buttons are dropped first, so that a click runs just the handler
    // bound below.
    for (engine::Button* button : {_buyButton.Get(), _buyAdsButton.Get(), _closeButton.Get()}) {
        if (button != nullptr) button->onClick.Clear();
    }
    ButtonBinding::OnClick(_buyButton, this, &ScreenShopSkin::UnlockSkin);
    ButtonBinding::OnClick(_buyAdsButton, this, &ScreenShopSkin::UnlockAdsSkin);
    ButtonBinding::OnClick(_closeButton, this, &ScreenShopSkin::CloseScreen);
}

// The screen's first active frame: the tiles from the catalogue, the price, the grid, and the
// showcase's picture and fireworks.
void ScreenShopSkin::Start() {
    SkinsController* skins = Skins();
    const SkinsConfig* catalogue = skins != nullptr ? skins->SkinConfig() : nullptr;
    const std::size_t entries = catalogue != nullptr ? catalogue->SkinsInfo().size() : 0;
    for (std::size_t i = 0; i < _shopItems.size(); ++i) {
        ShopItem* tile = _shopItems[i].Get();
        if (tile == nullptr) continue;
        if (i < entries) {
            const SkinInfo& info = catalogue->SkinsInfo()[i];
            const int id = static_cast<int>(info.TypeSkin());
            tile->Init(id, info.SkinSprite(), info.SkinLockSprite(), DataManager::Instance()->CheckLockSkin(info.TypeSkin()),
                       [this](int idSkin) { SelectSkin(idSkin); });
        } else {
            // With 9 tiles and 7 catalogue entries, the tiles at index 7 and 8 end up here.
            // NO_SKIN makes OnShow and the roulette pass over them.
            tile->Init(ShopItem::NO_SKIN, "", "", true, {});
        }
    }
    _costUnlock = catalogue != nullptr ? catalogue->CostUnlock() : 0;
    if (engine::Text* cost = _costText.Get()) cost->SetText(std::to_string(_costUnlock));
    CalculateSize();

    if (skins == nullptr) return;
    if (engine::CameraView* view = _modelView.Get(); view != nullptr && !view->camera && skins->_cameraTransform != nullptr) {
        view->camera = skins->_cameraTransform->GetGameObject()->GetComponent<engine::Camera>();
    }
    if (_winObjects.empty()) {
        for (engine::Transform* firework : skins->_showcaseFireworks) _winObjects.emplace_back(firework);
    }
}

void ScreenShopSkin::Update() {
    if (engine::Transform* back = _backRotateTransform.Get()) {
        // The step is multiplied on the right, so the picture turns about its own z axis, by
        // `_speedRotate` degrees per call of Update.
        back->SetLocalRotation(back->GetLocalRotation() * glm::angleAxis(glm::radians(_speedRotate), glm::vec3(0, 0, 1)));
    }
}

void ScreenShopSkin::OnShow() {
    GUIScreen::OnShow();
    RefreshUnlockButtons();
    const DataManager* data = DataManager::Instance();
    const int worn = static_cast<int>(data->PlayerData().CurrentTypeSkin);
    for (const auto& ref : _shopItems) {
        ShopItem* tile = ref.Get();
        if (tile == nullptr || tile->Id() == ShopItem::NO_SKIN) continue;
        tile->Select(tile->Id() == worn);
        // Start read the locks once, and a skin may have been won since. This step only opens
        // tiles; it does not lock one again.
        if (!data->CheckLockSkin(static_cast<TypeSkinEnum>(tile->Id()))) tile->Unlock();
    }
    if (SkinsController* skins = Skins()) skins->ShowModel(data->PlayerData().CurrentTypeSkin);
    _rulSound = -1;
    CalculateSize();
    CheckMoneyUnlock();
}

void ScreenShopSkin::OnHide() {
    GUIScreen::OnHide();
    // A roulette cut short does not reach its closing lines, so the id and the flag are reset here
    // and the looped sound is stopped further down.
    if (_unlockRoutine != 0) {
        StopRoutine(_unlockRoutine);
        _unlockRoutine = 0;
        _rouletteRunning = false;
    }
    SetUnlockButtons(true);
    if (SkinsController* skins = Skins()) skins->HideShowModel();
    HideFireworks();
    if (_buyAudioClip.IsSet() && _rulSound != -1) UiSound::Stop(_rulSound);
}

void ScreenShopSkin::CheckMoneyUnlock() {
    const ButtonLook& look = DataManager::Instance()->CheckForSpend(_costUnlock) ? _canBuySprite : _nonBuySprite;
    if (engine::Image* face = _buyFaceImage.Get()) {
        face->color = look.face;
        face->outlineColor = look.lip;
    }
    if (engine::Image* lip = _buyLipImage.Get()) lip->color = look.lip;
}

void ScreenShopSkin::UnlockSkin() {
    UiSound::Play(buttonClickAudioClip);
    // The result of SpendMoney decides, not the button's colours, which may be out of date. They
    // are refreshed after either outcome, since the balance may have changed.
    if (DataManager::Instance()->SpendMoney(_costUnlock)) {
        Unlock();
    } else {
        ToastMessage::ShowCustom(DLocalizationManager::Instance()->GetLocalText(keyNotMoney));
    }
    CheckMoneyUnlock();
}

void ScreenShopSkin::UnlockAdsSkin() {
    UiSound::Play(buttonClickAudioClip);
    // The callback holds a Ref instead of `this`, because the video may end after the screen is
    // gone; the null check inside covers that case.
    const engine::Ref<ScreenShopSkin> self(this);
    RewardedAdsController::GetOrCreate()->ShowRewardedVideo(
        [self] {
            ScreenShopSkin* screen = self.Get();
            SkinsController* skins = Skins();
            // A video that ends after the last skin was won some other way has nothing to give.
            if (screen != nullptr && skins != nullptr && !skins->IsAllSkinOpen()) screen->Unlock();
        },
        {}, {});
}

void ScreenShopSkin::Unlock() {
    for (const auto& ref : _shopItems) {
        if (ShopItem* tile = ref.Get()) {
            tile->Select(false);
            tile->GetGameObject()->SetActive(true);
        }
    }
    if (!_shopItems.empty() && _shopItems.front()) _shopItems.front()->Select(true);
    // The coroutine runs up to its first wait inside this call. With one locked skin it has no
    // wait, so it finishes and clears `_unlockRoutine` before the id is known here; storing the id
    // regardless would leave OnHide stopping a routine that has ended.
    const engine::RoutineId id = StartRoutine(StartUnlocking());
    // With one locked skin the roulette has already ended.
    _unlockRoutine = _rouletteRunning ? id : 0;
}

engine::Routine ScreenShopSkin::StartUnlocking() {
    _rouletteRunning = true;
    SetUnlockButtons(false);
    // Collected before UnlockSkin below: once the prize is granted its tile no longer counts as
    // locked and would be missing from the roulette.
    std::vector<ShopItem*> lockTiles;
    for (const auto& ref : _shopItems) {
        ShopItem* tile = ref.Get();
        if (tile != nullptr && tile->Id() != ShopItem::NO_SKIN &&
            DataManager::Instance()->CheckLockSkin(static_cast<TypeSkinEnum>(tile->Id()))) {
            lockTiles.push_back(tile);
        }
    }
    SkinsController* skins = Skins();
    // The prize is settled here. The random steps that follow are for show and have no influence
    // on it.
    const TypeSkinEnum won = skins->GenerateIdUnlockSkin();
    ShopItem* wonTile = TileOf(static_cast<int>(won));
    // Owned and worn from here on, whatever becomes of the animation.
    skins->UnlockSkin(won);

    const int positions = static_cast<int>(lockTiles.size());
    int index = 0, tempIndex = 0, count = 0;
    if (_buyAudioClip.IsSet()) _rulSound = UiSound::PlayLooped(_rouleteAudioClip);
    // With a single position the inner draw could never differ from `index` and would not end, so
    // the roulette needs at least two. Both indices start at 0, so the first step moves away from
    // entry 0, and a draw equal to the current entry is repeated: at index 1 of 3, a drawn 1 is
    // thrown away and a 2 is taken.
    while (positions > 1 && count < ROULETTE_STEPS) {
        co_await engine::WaitRealSeconds(ROULETTE_STEP_SECONDS);
        while (tempIndex == index) tempIndex = engine::Random::Range(0, positions);
        index = tempIndex;
        SelectOnly(lockTiles[static_cast<std::size_t>(index)]);
        ++count;
    }

    if (_buyAudioClip.IsSet() && _rulSound != -1) UiSound::Stop(_rulSound);
    SelectOnly(wonTile);
    if (wonTile != nullptr) wonTile->Unlock();
    // The controller is looked up again, as the pointer taken before the waits may no longer be
    // valid.
    if (SkinsController* now = Skins()) now->ShowModel(DataManager::Instance()->PlayerData().CurrentTypeSkin);
    RefreshUnlockButtons();
    UiSound::Play(_buyAudioClip);
    ShowFireworks();
    _rouletteRunning = false;
    _unlockRoutine = 0;
}

void ScreenShopSkin::SelectSkin(int idSkin) {
    UiSound::Play(buttonClickAudioClip);
    // A locked tile still makes the click sound, but is neither selected nor worn.
    if (DataManager::Instance()->CheckLockSkin(static_cast<TypeSkinEnum>(idSkin))) return;
    SelectOnly(TileOf(idSkin));
    if (SkinsController* skins = Skins()) {
        skins->SetSkin(static_cast<TypeSkinEnum>(idSkin));
        skins->ShowModel(static_cast<TypeSkinEnum>(idSkin));
    }
}

void ScreenShopSkin::CloseScreen() {
    UiSound::Play(buttonClickAudioClip);
    GUIController::Instance()->HideScreen(this);
}

// Three columns and three rows that fill the grid's rect, three spacings taken off each way.
void ScreenShopSkin::CalculateSize() {
    engine::GridLayoutGroup* grid = _gridLayoutGroup.Get();
    if (grid == nullptr) return;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(grid->GetTransform());
    if (rect == nullptr) return;
    const glm::vec2 size = rect->Size();
    const glm::vec2 d = _defautlSize;
    const float lines = static_cast<float>(GRID_LINES);
    // The default size cancels out, as d.x * (size.x / d.x) is size.x, but neither of its
    // components may be 0. For a width of 930 and a spacing of 10 the cell is (930 - 3 * 10) / 3 =
    // 300 wide.
    grid->cellSize = {(d.x * (size.x / d.x) - lines * grid->spacing.x) / lines,
                      (d.y * (size.y / d.y) - lines * grid->spacing.y) / lines};
}

void ScreenShopSkin::ShowFireworks() {
    for (const auto& firework : _winObjects) {
        if (firework) firework->GetGameObject()->SetActive(true);
    }
    UiSound::Play(_fireworksAudioClip);
}

void ScreenShopSkin::HideFireworks() {
    for (const auto& firework : _winObjects) {
        if (firework) firework->GetGameObject()->SetActive(false);
    }
}

void ScreenShopSkin::SetUnlockButtons(bool clickable) {
    if (engine::Button* buy = _buyButton.Get()) buy->interactable = clickable;
    if (engine::Button* video = _buyAdsButton.Get()) video->interactable = clickable;
}

void ScreenShopSkin::RefreshUnlockButtons() {
    const SkinsController* skins = Skins();
    // Once every skin is open there is nothing left to draw, so both ways to pay are closed; the
    // same holds while there is no SkinsController.
    SetUnlockButtons(skins != nullptr && !skins->IsAllSkinOpen());
}

void ScreenShopSkin::SelectOnly(ShopItem* tile) {
    for (const auto& ref : _shopItems) {
        if (ShopItem* each = ref.Get()) each->Select(false);
    }
    // A null tile is allowed and leaves nothing selected, which happens when TileOf finds no
    // match.
    if (tile != nullptr) tile->Select(true);
}

// Gives the first tile with this id, or null when none carries it, as for a skin whose catalogue
// position lies beyond the last tile.
ShopItem* ScreenShopSkin::TileOf(int id) const {
    for (const auto& ref : _shopItems) {
        if (ShopItem* tile = ref.Get(); tile != nullptr && tile->Id() == id) return tile;
    }
    return nullptr;
}

}  // namespace fidgo
