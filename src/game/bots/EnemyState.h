#pragma once

#include "engine/core/Component.h"
#include "game/bots/EnemyStateType.h"

namespace engine {
class NavMeshAgent;
}

namespace fidgo {

// One behaviour of a bot, a component of the bot's object. The bot's controller keeps exactly one
// state current: it activates and deactivates the states, pauses and resumes them and listens to
// what they report. While a state is enabled it gets its frame step every frame, whatever the
// game state and independently of the controller's reduced-rate dispatch.
class EnemyState : public engine::Component {
public:
    EnemyStateType StateType() const { return _stateType; }

    // Enables the state, then OnStart.
    void ActivateState();
    // OnFinish, then disables the state.
    void DeactivateState();

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFinish() {}
    virtual void Pause() {}
    virtual void Resume() {}

protected:
    explicit EnemyState(EnemyStateType stateType) : _stateType(stateType) {}

    // OnCreate runs once, when the bot's object comes to life.
    void Awake() override { OnCreate(); }

    // The stand-still check of the walking states: a bot whose agent asks for less than
    // STAND_STILL_SPEED for longer than `timeReset` is stuck. True at that moment (the timer then
    // starts again); any faster step restarts the timer.
    static bool CheckStandStill(const engine::NavMeshAgent& agent, float timeReset, float& timerReset);
    // Stops or lets go the agent; skipped while it is not on the navigation mesh (or absent).
    static void SetAgentStopped(engine::NavMeshAgent* agent, bool stopped);

    static constexpr float STAND_STILL_SPEED = 0.1f;
    static constexpr float DEFAULT_TIME_RESET = 0.7f;

private:
    EnemyStateType _stateType;
};

}  // namespace fidgo
