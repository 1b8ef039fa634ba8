#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

class ShopItem;
class SkinsController;

// The skin shop: the grid of skin tiles, the turning showcase model of the worn skin, a buy
// button with the price and a button that unlocks a skin for a rewarded video. An unlock does
// not let the player choose: the weighted draw picks a locked skin, which is owned and worn at
// once, and a roulette runs over the locked tiles for three seconds before the won tile lights
// up with a sound and fireworks. Owned skins are worn by tapping their tile.
class ScreenShopSkin : public GUIScreen {
public:
    static constexpr int ROULETTE_STEPS = 10;
    static constexpr float ROULETTE_STEP_SECONDS = 0.3f;
    static constexpr int GRID_LINES = 3;

    // The look of the buy button's face: the colour of its pill and of the lip under it.
    struct ButtonLook {
        engine::Color face;
        engine::Color lip;
    };

    // Tile i shows catalogue entry i.
    std::vector<engine::Ref<ShopItem>> _shopItems;
    // Degrees per frame about the background's own z axis.
    float _speedRotate = 1.0f;
    engine::Ref<engine::Transform> _backRotateTransform;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _buyAdsButton;
    // The buy button's face when the player can pay and when not.
    ButtonLook _canBuySprite;
    ButtonLook _nonBuySprite;
    engine::Ref<engine::Image> _buyFaceImage;
    engine::Ref<engine::Image> _buyLipImage;
    engine::Ref<engine::Text> _costText;
    std::string keyNotMoney = "message_not_enough_money";
    // The fireworks of a won skin; taken from the showcase when none are set.
    std::vector<engine::Ref<engine::Transform>> _winObjects;
    // The reference cell size of the grid.
    glm::vec2 _defautlSize{160.0f, 160.0f};
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    // Where the showcase camera's picture goes.
    engine::Ref<engine::CameraView> _modelView;
    engine::AudioClip buttonClickAudioClip;
    engine::AudioClip _fireworksAudioClip;
    engine::AudioClip _buyAudioClip;
    engine::AudioClip _rouleteAudioClip;

    // Buttons.
    void UnlockSkin();
    void UnlockAdsSkin();
    void CloseScreen();
    // A tile was tapped: an owned skin is worn, a locked one only clicks.
    void SelectSkin(int idSkin);

    // Lights the first tile and starts the roulette.
    void Unlock();
    void CheckMoneyUnlock();
    void CalculateSize();
    void ShowFireworks();
    void HideFireworks();

    int CostUnlock() const { return _costUnlock; }
    bool IsUnlocking() const { return _unlockRoutine != 0; }
    // The id of the playing roulette sound, -1 when none plays.
    int RouletteSound() const { return _rulSound; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine StartUnlocking();
    static SkinsController* Skins();
    void SetUnlockButtons(bool clickable);
    // Unlock buttons clickable exactly while a skin is still locked.
    void RefreshUnlockButtons();
    void SelectOnly(ShopItem* tile);
    ShopItem* TileOf(int id) const;

    int _costUnlock = 0;
    engine::RoutineId _unlockRoutine = 0;
    bool _rouletteRunning = false;
    int _rulSound = -1;
};

}  // namespace fidgo
