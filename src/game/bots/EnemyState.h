#pragma once

#include "engine/core/Component.h"
#include "game/bots/EnemyStateType.h"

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

private:
    EnemyStateType _stateType;
};

}  // namespace fidgo
