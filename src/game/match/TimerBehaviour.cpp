/*
 * Advances a timer by the frame's duration and reports through two callbacks: the new time on each
 * running tick, and the end with true when the time runs out or false when TimeEnd cuts it short.
 * Ticks do nothing until IsStartTimer is set, by Init or directly.
 */
#include "game/match/TimerBehaviour.h"

#include <cmath>

#include "engine/core/Time.h"

namespace fidgo {

TimerBehaviour::TimerBehaviour(float timer, EndAction onTimerEnd, UpdatedAction onTimerUpdated, bool isBackTimer)
    : _onTimerEndAction(std::move(onTimerEnd)),
      _onTimerUpdatedAction(std::move(onTimerUpdated)),
      _timer(timer),
      _isBackTimer(isBackTimer) {}

// Rearms the timer for another run; the callbacks given to the constructor stay in place.
void TimerBehaviour::Init(float timer, bool isBackTimer, bool isStartTimer) {
    _timer = timer;
    _timerForward = 0;
    _timerEnd = false;
    _isBackTimer = isBackTimer;
    IsStartTimer = isStartTimer;
}

void TimerBehaviour::TimeEnd() {
    if (_onTimerEndAction) _onTimerEndAction(false);
    _timerEnd = true;
}

void TimerBehaviour::UpdateTimer() {
    if (_timerEnd || !IsStartTimer) return;
    if (_isBackTimer) {
        if (_timer >= 0) {
            _timer -= engine::Time::DeltaTime();
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timer);
        } else {
            // Set before the callbacks, so that one which calls Init to restart the timer does not
            // find it marked ended again afterwards.
            _timerEnd = true;
            if (_onTimerEndAction) _onTimerEndAction(true);
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(0);
        }
    } else {
        if (std::abs(_timerForward - _timer) > 0.05f) {
            _timerForward += engine::Time::DeltaTime();
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timerForward);
        } else {
            _timerEnd = true;
            if (_onTimerEndAction) _onTimerEndAction(true);
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timerForward);
        }
    }
}

}  // namespace fidgo
