/*
 * Links the skin catalogue with the player's profile, the character in the match and the showcase
 * models. An unlock goes from the list of locked skins through a weighted draw into the profile
 * and then onto the character. Init has to come first, because listing, drawing and wearing skins
 * all read the catalogue it stores.
 */
#include "game/skins/SkinsController.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharactersController.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/skins/Skin.h"
#include "game/skins/UtilityDG.h"

namespace fidgo {

void SkinsController::Init(std::shared_ptr<const SkinsConfig> skinsConfig, const CharacterConfig* playerConfig) {
    _skinsConfig = std::move(skinsConfig);
    _playerConfig = playerConfig;
    // Without an awake GameManager there is no runtime config to ask, and the profile is left as
    // it is.
    auto runtime = GameManager::IsAwake() ? GameManager::Instance()->RuntimeConfig() : nullptr;
    if (runtime && runtime->UnlockAll) {
        for (const SkinInfo& info : _skinsConfig->SkinsInfo()) DataManager::Instance()->UnlockSkin(info.TypeSkin());
    }
}

// Returns copies in catalogue order, so a list already taken does not change when a skin is
// unlocked afterwards.
std::vector<SkinInfo> SkinsController::GetLockSkins() const {
    std::vector<SkinInfo> locked;
    for (const SkinInfo& info : _skinsConfig->SkinsInfo()) {
        if (DataManager::Instance()->CheckLockSkin(info.TypeSkin())) locked.push_back(info);
    }
    return locked;
}

TypeSkinEnum SkinsController::GenerateIdUnlockSkin() const {
    std::vector<UtilityDG::RandomInfo> infos;
    for (const SkinInfo& info : GetLockSkins()) {
        // The weight also fills the offset, which the draw overwrites. With two locked skins of
        // weight 1 and 3, the second wins about 75% of the draws.
        infos.emplace_back(static_cast<int>(info.TypeSkin()), info.Chance(), info.Chance());
    }
    assert(!infos.empty() && "the unlock is offered only while a skin is locked");
    return static_cast<TypeSkinEnum>(UtilityDG::GenerateIdReward(infos));
}

void SkinsController::UnlockSkin(TypeSkinEnum typeSkin) {
    DataManager::Instance()->UnlockSkin(typeSkin);
    SetSkin(typeSkin);
}

void SkinsController::SetSkin(TypeSkinEnum typeSkin) {
    DataManager* data = DataManager::Instance();
    data->SetCurrentSkin(typeSkin);
    // Looks up the type the profile now holds rather than the argument, so the character wears
    // what was stored.
    const SkinInfo* info = _skinsConfig->Find(data->PlayerData().CurrentTypeSkin);
    if (info == nullptr) {
        engine::Log::Errorf("The skin catalogue has no skin of type {}", static_cast<int>(typeSkin));
        return;
    }
    IDamageReceiver* player = FidgoGame::Instance()->CharactersController()->Player();
    // With no player in the match the choice still stands in the profile; only the dressing is
    // skipped.
    if (player == nullptr) return;
    if (auto* character = player->Transform()->GetGameObject()->GetComponent<Character>()) {
        character->SetSkin(info->Skin().Name(), true);
    }
}

// Works by count: with 9 catalogue entries it is true from 9 unlocked skins on.
bool SkinsController::IsAllSkinOpen() const {
    return DataManager::Instance()->PlayerData().UnlockSkins.size() >= _skinsConfig->SkinsInfo().size();
}

void SkinsController::ShowModel(TypeSkinEnum typeSkin) {
    if (_cameraTransform) _cameraTransform->GetGameObject()->SetActive(true);
    ModelView* found = nullptr;
    for (ModelView& view : _objectsModelView) {
        if (view.TypeSkin == typeSkin) {
            found = &view;
            break;
        }
    }
    // Checked before anything is hidden, so a type without a model leaves the current one in view.
    // The camera is already on by then.
    if (found == nullptr || found->ModelTransform == nullptr) {
        engine::Log::Errorf("No showcase model for skin type {}", static_cast<int>(typeSkin));
        return;
    }
    for (ModelView& view : _objectsModelView) {
        if (view.ModelTransform) view.ModelTransform->GetGameObject()->SetActive(false);
    }
    // Must follow the loop above, which switches off every model, this one included.
    found->ModelTransform->GetGameObject()->SetActive(true);
    if (_playerConfig) found->ModelTransform->SetColor(_playerConfig->BaseColor(), _playerConfig->BaseColor());
}

void SkinsController::HideShowModel() {
    if (_cameraTransform) _cameraTransform->GetGameObject()->SetActive(false);
    for (ModelView& view : _objectsModelView) {
        if (view.ModelTransform) view.ModelTransform->GetGameObject()->SetActive(false);
    }
}

void SkinsController::TestBuySkin() {
    // The draw needs at least one locked skin, so it is not reached once all are open.
    if (IsAllSkinOpen()) {
        engine::Log::Info("Все скины открыты");
        return;
    }
    UnlockSkin(GenerateIdUnlockSkin());
}

}  // namespace fidgo
