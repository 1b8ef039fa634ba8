#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/bots/EnemyState.h"
#include "game/characters/ProgressWindow.h"

namespace engine {
class NavMeshAgent;
}

namespace fidgo {

class CharacterMove;

// A state in which the bot's navigation agent walks it somewhere. Starting sets the character's
// movement and the agent going, finishing stops both; a pause holds the agent and a resume lets
// it go. Every frame step of an active, unpaused state on the mesh sends the agent to the
// state's destination and reports the arrival; a stuck bot is reported in any case.
class WalkingState : public EnemyState {
public:
    // The least a walking bot must get on in _timeReset not to be stuck.
    static constexpr float LEAST_PROGRESS = 0.1f;

    // The bot is stuck: for longer than _timeReset its agent has asked for no speed, or has asked
    // for speed and the bot got less than LEAST_PROGRESS further (it presses against a wall or
    // another character).
    engine::Event<> OnNeedJumpAction;

    void OnCreate() override;
    void OnStart() override;
    void OnFinish() override;
    void Pause() override;
    void Resume() override;

    // Where the agent walks this frame; none while there is nowhere to go.
    virtual std::optional<glm::vec3> Destination() const = 0;
    // Whether Destination has a value, without working it out.
    virtual bool HasDestination() const { return Destination().has_value(); }

    bool IsActivate() const { return _isActivate; }
    // Active, not paused and with somewhere to go.
    bool IsWalking() const { return _isActivate && !_isPause && HasDestination(); }
    bool IsPause() const { return _isPause; }

    // The bot's data.
    float _timeReset = DEFAULT_TIME_RESET;

protected:
    static constexpr float STAND_STILL_SPEED = 0.1f;
    static constexpr float DEFAULT_TIME_RESET = 0.7f;

    explicit WalkingState(EnemyStateType stateType) : EnemyState(stateType) {}

    // Within the agent's stopping distance of the destination, or no complete path leads there.
    virtual void OnArrive() = 0;

    void Update() override;

    // The stuck check, once per frame step: true at the moment the bot is found stuck (see
    // OnNeedJumpAction); both measures then start again. Standing still is timed while the agent
    // asks for less than STAND_STILL_SPEED, getting nowhere while it asks for more.
    bool CheckStuck();
    // Stops or lets go the agent; skipped while it is not on the navigation mesh (or absent).
    static void SetAgentStopped(engine::NavMeshAgent* agent, bool stopped);

    CharacterMove* _characterMove = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    bool _isActivate = false;
    bool _isPause = false;

private:
    float _timerReset = 0;
    // Where the bot has been while its agent asked for speed.
    ProgressWindow _walked{DEFAULT_TIME_RESET};
};

}  // namespace fidgo
