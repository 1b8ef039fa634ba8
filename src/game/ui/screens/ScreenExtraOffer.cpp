/*
 * Runs a timed offer that ends in either OnSuccess or OnSkipped. OnShow starts two coroutines, one
 * revealing the decline button and one counting down under a looped tick. The decline button, an
 * unsuccessful video and the end of the countdown all meet in OnSkipped, which opens the fail
 * screen. Both endings stop the coroutines before calling their callback, then stop the tick and
 * hide the screen.
 */
#include "game/ui/screens/ScreenExtraOffer.h"

#include "engine/core/GameObject.h"
#include "game/services/RewardedAdsController.h"
#include "game/ui/framework/ButtonBinding.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/UiSound.h"
#include "game/ui/screens/ScreenFail.h"

namespace fidgo {

void ScreenExtraOffer::Awake() {
    ButtonBinding::OnClick(_noButton, this, &ScreenExtraOffer::Skip);
    ButtonBinding::OnClick(_yesButton, this, &ScreenExtraOffer::ShowAds);
    SetDeclineShown(false);
    _idTimer = -1;
}

void ScreenExtraOffer::SetDeclineShown(bool shown) {
    if (engine::Button* no = _noButton.Get()) no->GetGameObject()->SetActive(shown);
}

void ScreenExtraOffer::OnShow() {
    // Showing the screen again must not leave an older countdown running beside the new one, since
    // both would write the label and end the offer.
    StopRoutines();
    _exitRoutine = StartRoutine(ExitButtonRoutine());
    _countdownRoutine = StartRoutine(CountdownRoutine());
}

// Hidden again here because Awake does not run for each showing; the next one must also start
// without the decline button.
void ScreenExtraOffer::OnHide() { SetDeclineShown(false); }

engine::Routine ScreenExtraOffer::ExitButtonRoutine() {
    co_await engine::WaitRealSeconds(DECLINE_DELAY);
    SetDeclineShown(true);
}

engine::Routine ScreenExtraOffer::CountdownRoutine() {
    int tick = COUNTDOWN;
    if (engine::Text* label = _timerText.Get()) label->SetText(std::to_string(tick));
    // A tick still playing from an earlier showing is replaced, never left looping.
    UiSound::Stop(_idTimer);
    _idTimer = UiSound::PlayLooped(_endTimerClickAudioClip);
    while (tick > 0) {
        co_await engine::WaitSeconds(1.0f);
        --tick;
        if (engine::Text* label = _timerText.Get()) label->SetText(std::to_string(tick));
    }
    // The label has just changed to 0; waiting one more frame lets it be seen before the screen
    // goes.
    co_await engine::NextFrame();
    // OnSkipped calls StopRoutines, so the id is cleared first to keep this coroutine from
    // stopping itself while it is still running.
    _countdownRoutine = 0;
    OnSkipped();
}

void ScreenExtraOffer::StopRoutines() {
    StopRoutine(_exitRoutine);
    StopRoutine(_countdownRoutine);
    _exitRoutine = _countdownRoutine = 0;
}

void ScreenExtraOffer::ShowAds() {
    UiSound::Play(_buttonClickAudioClip);
    // The video's result may arrive after the screen is gone, so the callbacks hold a Ref and test
    // it instead of capturing this.
    const engine::Ref<ScreenExtraOffer> self(this);
    const auto skipped = [self] {
        if (self) self->OnSkipped();
    };
    RewardedAdsController::GetOrCreate()->ShowRewardedVideo(
        [self] {
            if (self) self->OnSuccess();
        },
        skipped, skipped);
}

void ScreenExtraOffer::Skip() {
    UiSound::Play(_buttonClickAudioClip);
    OnSkipped();
}

void ScreenExtraOffer::OnSkipped() {
    StopRoutines();
    // Runs before the fail screen is shown, so whatever the callback prepares is in place by then.
    // Without a GUIController the callback still runs, but no screen changes.
    if (OnFail) OnFail();
    UiSound::Stop(_idTimer);
    if (GUIController* screens = GUIController::Existing()) {
        screens->ShowScreen<ScreenFail>(false);
        screens->HideScreen(this);
    }
}

void ScreenExtraOffer::OnSuccess() {
    StopRoutines();
    if (OnSuccessWatch) OnSuccessWatch();
    UiSound::Stop(_idTimer);
    UiSound::Play(_rebornClickAudioClip);
    if (GUIController* screens = GUIController::Existing()) screens->HideScreen(this);
}

}  // namespace fidgo
