#pragma once

#include "game/bots/EnemyState.h"

namespace fidgo {

// A state that counts its own active, unpaused time from its start.
class TimerState : public EnemyState {
public:
    void OnStart() override;
    void OnFinish() override;
    void Pause() override { _isPause = true; }
    void Resume() override { _isPause = false; }

    float CurrentTime() const { return _currentTime; }
    bool IsActivate() const { return _isActivate; }
    bool IsPause() const { return _isPause; }

protected:
    using EnemyState::EnemyState;

    // The frame step's count: true on every step once `duration` has been reached.
    bool StepTimer(float duration);

private:
    bool _isActivate = false;
    bool _isPause = false;
    float _currentTime = 0;
};

}  // namespace fidgo
