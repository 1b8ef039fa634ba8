#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// A continue offer after a failed match: a rewarded video buys the continue. A five-second
// countdown runs from the screen's showing, under a looped tick; the decline button shows after
// two seconds of real time. Declining, a failed or skipped video, or the countdown's end leads
// to the fail screen; a watched video to OnSuccessWatch.
class ScreenExtraOffer : public GUIScreen {
public:
    static constexpr int COUNTDOWN = 5;
    static constexpr float DECLINE_DELAY = 2.0f;

    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Text> _timerText;
    engine::AudioClip _buttonClickAudioClip;
    engine::AudioClip _endTimerClickAudioClip;
    engine::AudioClip _rebornClickAudioClip;

    // Called after a video was watched to the end.
    std::function<void()> OnSuccessWatch;
    // Called when the offer was refused, the video skipped or failed, or the offer ran out.
    std::function<void()> OnFail;

    void ShowAds();
    void Skip();
    int TickSoundId() const { return _idTimer; }

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Routine ExitButtonRoutine();
    engine::Routine CountdownRoutine();
    void StopRoutines();
    void OnSkipped();
    void OnSuccess();
    void SetDeclineShown(bool shown);

    int _idTimer = -1;
    engine::RoutineId _exitRoutine = 0;
    engine::RoutineId _countdownRoutine = 0;
};

}  // namespace fidgo
