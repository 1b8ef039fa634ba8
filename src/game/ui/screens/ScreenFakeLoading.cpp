/*
 * Plays a timed progress run as a coroutine and reports its start and end through callbacks. Both
 * Init overloads store their arguments and restart Load, but only the longer one shows the screen.
 */
#include "game/ui/screens/ScreenFakeLoading.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ProgressBubbles.h"

namespace fidgo {
namespace {
constexpr float HIDE_DELAY_SECONDS = 0.1f;
}  // namespace

void ScreenFakeLoading::Init(float fakeTimeValue, float startSliderValue, Action startFakeAction, Action endFakeAction) {
    _fakeTimeValue = fakeTimeValue;
    _startSliderValue = startSliderValue;
    _startFakeAction = std::move(startFakeAction);
    _fakeEndAction = std::move(endFakeAction);
    GUIController::Instance()->ShowScreen(this, false);
    // Stopping the previous run keeps two loads from moving the same bubbles and calling the end
    // action twice.
    StopRoutine(_loadRoutine);
    _loadRoutine = StartRoutine(Load());
}

void ScreenFakeLoading::Init(Action endFakeAction) {
    // The duration, the start value and any start action from an earlier call stay in force.
    _fakeEndAction = std::move(endFakeAction);
    StopRoutine(_loadRoutine);
    _loadRoutine = StartRoutine(Load());
}

void ScreenFakeLoading::ShowProgress(float value) {
    _progress = value;
    ProgressBubbles::ChangeVisualLoad(_bubbleItems, value);
}

engine::Routine ScreenFakeLoading::Load() {
    GameManager::SetIsFirstStart(true);
    float elapsed = 0;
    // Copied so that changing the fields during a run does not bend its progress.
    const float duration = _fakeTimeValue;
    const float start = _startSliderValue;
    ShowProgress(start);
    if (_startFakeAction) _startFakeAction();
    // A duration of zero or less skips the loop, so the division below never sees zero.
    while (elapsed < duration) {
        co_await engine::EndOfFrame();
        elapsed += engine::Time::DeltaTime();
        // With 1.5 s and a start of 0.2, 0.75 s elapsed gives 0.2 + 0.75 * 0.8 / 1.5 = 0.6. The
        // last frame can pass 1 slightly, as the value is not clamped.
        ShowProgress(start + elapsed * (1 - start) / duration);
    }
    if (_fakeEndAction) _fakeEndAction();
    co_await engine::WaitRealSeconds(HIDE_DELAY_SECONDS);
    GUIController::Instance()->HideScreen(this);
}

}  // namespace fidgo
