/*
 * Shows the player's place and reveals the screen in stages. Awake hides the three banners and the
 * button group, Init writes the labels, and OnShow starts the coroutine that brings everything in.
 * Init does not start the animation and OnShow does not fill the labels, so both are needed for a
 * complete screen.
 */
#include "game/ui/screens/ScreenFail.h"

#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/UiSound.h"
#include "game/ui/screens/ScreenResult.h"

namespace fidgo {
namespace {

constexpr float PLACE_DELAY = 0.5f;
constexpr float INFO_DELAY = 0.15f;
constexpr float BUTTON_DELAY = 0.1f;
constexpr float BUTTON_FADE = 0.5f;

}  // namespace

// Place 3 gives "n_3", while 4 and 7 both give "n_4".
std::string ScreenFail::SuffixKey(int place) { return place < 5 ? "n_" + std::to_string(place) : "n_4"; }

void ScreenFail::Awake() {
    ButtonBinding::OnClick(_restartButton, this, &ScreenFail::Restart);
    for (const auto& banner : {_titleAppearObject, _placeAppearObject, _infoAppearObject}) {
        if (AppearObject* appear = banner.Get()) appear->HideForce(false);
    }
    // The group stays hidden until the last step of AppearRoutine fades it in.
    ScreenResult::HideGroup(_buttonCanvasGroup.Get());
}

void ScreenFail::Init(int place) {
    _place = place;
    if (engine::Text* label = _placeText.Get()) label->SetText(std::to_string(place));
    if (engine::Text* label = _stText.Get()) label->SetText(DLocalizationManager::Instance()->GetLocalText(SuffixKey(place)));
    if (engine::Text* label = _titleText.Get()) label->SetText(ScreenResult::LevelTitle(_keyTitleWin));
}

void ScreenFail::OnShow() {
    StartRoutine(AppearRoutine());
    UiSound::Play(_showAudioClip);
}

// Counted from the title, the place follows at 0.5 s, the info at 0.65 s and the button fade at
// 0.75 s. Each delay is relative to the step before it, so changing one moves all later steps.
engine::Routine ScreenFail::AppearRoutine() {
    co_await engine::NextFrame();
    if (AppearObject* title = _titleAppearObject.Get()) title->Appear();
    co_await engine::WaitSeconds(PLACE_DELAY);
    if (AppearObject* place = _placeAppearObject.Get()) place->Appear();
    co_await engine::WaitSeconds(INFO_DELAY);
    if (AppearObject* info = _infoAppearObject.Get()) info->Appear();
    co_await engine::WaitSeconds(BUTTON_DELAY);
    ScreenResult::FadeInGroup(_buttonCanvasGroup.Get(), BUTTON_FADE);
}

void ScreenFail::Restart() {
    UiSound::Play(buttonClickAudioClip);
    // With no game present the tap only plays its sound.
    if (FidgoGame* game = FidgoGame::Existing()) game->Restart();
}

}  // namespace fidgo
