/*
 * Adds up frame time between start and finish, and enables the component only for that span.
 */
#include "game/bots/TimerState.h"

#include "engine/core/Time.h"

namespace fidgo {

void TimerState::OnStart() {
    _currentTime = 0;
    _isActivate = true;
    _isPause = false;
    SetEnabled(true);
}

void TimerState::OnFinish() {
    _isActivate = false;
    SetEnabled(false);
}

bool TimerState::StepTimer(float duration) {
    if (!_isActivate || _isPause) return false;
    // Expiry does not reset the total; a duration of 0 is reached on the first step.
    _currentTime += engine::Time::DeltaTime();
    return _currentTime >= duration;
}

}  // namespace fidgo
