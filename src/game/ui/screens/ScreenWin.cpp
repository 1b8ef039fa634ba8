/*
 * Presents a won level and pays its reward once. Init supplies the reward and the texts, OnShow
 * raises the profile's level and starts the staged appearance, and either button ends in Collect,
 * which adds the money and moves the match on. The next-level button pays directly, while the
 * other one pays from the video's success callback.
 */
#include "game/ui/screens/ScreenWin.h"

#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/profile/DataManager.h"
#include "game/services/LevelAnalytics.h"
#include "game/services/RewardedAdsController.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/UiSound.h"
#include "game/ui/screens/ScreenResult.h"
#include "game/ui/widgets/ToastMessage.h"

namespace fidgo {
namespace {

constexpr float PLACE_DELAY = 0.5f;
constexpr float BUTTON_DELAY = 0.15f;
constexpr float NEXT_BUTTON_DELAY = 2.0f;
constexpr float BUTTON_FADE = 0.5f;

void Toast(const char* key) { ToastMessage::ShowCustom(DLocalizationManager::Instance()->GetLocalText(key)); }

}  // namespace

void ScreenWin::Awake() {
    ButtonBinding::OnClick(_nextLevelButton, this, &ScreenWin::Nextlevel);
    ButtonBinding::OnClick(_doubleRewardMoneyButton, this, &ScreenWin::DoubleReward);
    // Everything starts hidden so that AppearRoutine can bring it in piece by piece.
    ScreenResult::HideGroup(_buttonCanvasGroup.Get());
    ScreenResult::HideGroup(_doublRewardCanvasGroup.Get());
    if (AppearObject* title = _titleAppearObject.Get()) title->HideForce(false);
    if (AppearObject* place = _placeAppearObject.Get()) place->HideForce(false);
}

// Has to run before OnShow: the title is built from the profile's level, which OnShow raises, so a
// later call would name the next level. A reward of 50 puts 50 on one label and 150 on the other.
void ScreenWin::Init(int reward) {
    _reward = reward;
    if (engine::Text* label = _addMoneyText.Get()) label->SetText(std::to_string(reward));
    if (engine::Text* label = _doubleAddMoneyText.Get()) label->SetText(std::to_string(REWARD_FACTOR * reward));
    if (engine::Text* label = _titleText.Get()) label->SetText(ScreenResult::LevelTitle(_keyTitleWin));
}

void ScreenWin::OnShow() {
    DataManager::Instance()->LevelUp();
    StartRoutine(AppearRoutine());
    UiSound::Play(_showAudioClip);
    // Read after LevelUp, so the logged number is the already raised level.
    if (LevelAnalytics* analytics = LevelAnalytics::Existing()) analytics->SendLogLevel(DataManager::Instance()->LastLevel());
}

// Counted from the title, the place follows after 0.5 s, the video button starts to fade in at
// about 0.65 s and the next-level button at about 2.65 s.
engine::Routine ScreenWin::AppearRoutine() {
    co_await engine::NextFrame();
    if (AppearObject* title = _titleAppearObject.Get()) title->Appear();
    co_await engine::WaitSeconds(PLACE_DELAY);
    if (AppearObject* place = _placeAppearObject.Get()) place->Appear();
    co_await engine::WaitSeconds(BUTTON_DELAY);
    ScreenResult::FadeInGroup(_doublRewardCanvasGroup.Get(), BUTTON_FADE);
    co_await engine::WaitSeconds(NEXT_BUTTON_DELAY);
    ScreenResult::FadeInGroup(_buttonCanvasGroup.Get(), BUTTON_FADE);
}

void ScreenWin::Collect(int money) {
    if (_collected) return;
    // Set before the payout, so any further call stops at the check above.
    _collected = true;
    DataManager::Instance()->AddMoney(money);
    if (FidgoGame* game = FidgoGame::Existing()) game->NextLevel();
}

void ScreenWin::Nextlevel() {
    UiSound::Play(_buttonClickAudioClip);
    Collect(_reward);
}

void ScreenWin::DoubleReward() {
    UiSound::Play(_buttonClickAudioClip);
    // The video's result can arrive after this screen is destroyed, so the callback holds a
    // reference it can test instead of a bare pointer.
    const engine::Ref<ScreenWin> self(this);
    RewardedAdsController::GetOrCreate()->ShowRewardedVideo(
        [self] {
            if (ScreenWin* screen = self.Get()) screen->Collect(REWARD_FACTOR * screen->_reward);
        },
        [] { Toast(VIDEO_FAILED_KEY); }, [] { Toast(VIDEO_SKIPPED_KEY); });
}

}  // namespace fidgo
