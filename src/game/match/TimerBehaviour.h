#pragma once

#include <functional>

namespace fidgo {

// A count-down (or count-up) ticked by its owner once per frame with the frame's duration.
class TimerBehaviour {
public:
    using EndAction = std::function<void(bool)>;
    using UpdatedAction = std::function<void(float)>;

    TimerBehaviour(float timer, EndAction onTimerEnd, UpdatedAction onTimerUpdated, bool isBackTimer);

    void Init(float timer, bool isBackTimer, bool isStartTimer);
    // Time left when counting down, time elapsed when counting up.
    float GetTime() const { return _isBackTimer ? _timer : _timerForward; }
    // Calls the end callback with false, then marks the timer ended.
    void TimeEnd();
    // One tick. A count-down ends on the first tick that finds its time already below zero.
    void UpdateTimer();
    bool IsEnded() const { return _timerEnd; }

    bool IsStartTimer = false;

private:
    EndAction _onTimerEndAction;
    UpdatedAction _onTimerUpdatedAction;
    float _timer = 0;
    float _timerForward = 0;
    bool _timerEnd = false;
    bool _isBackTimer = true;
};

}  // namespace fidgo
