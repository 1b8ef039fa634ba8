#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/bots/EnemyState.h"

namespace engine {
class NavMeshAgent;
}

namespace fidgo {

class CharacterMove;

// A state in which the bot's navigation agent walks it somewhere. Starting sets the character's
// movement and the agent going, finishing stops both; a pause holds the agent and a resume lets
// it go. Every frame step of an active, unpaused state on the mesh sends the agent to the
// state's destination and reports the arrival; a bot standing still for too long is reported in
// any case.
class WalkingState : public EnemyState {
public:
    // The bot is stuck: its agent has asked for no speed for longer than _timeReset.
    engine::Event<> OnNeedJumpAction;

    void OnCreate() override;
    void OnStart() override;
    void OnFinish() override;
    void Pause() override;
    void Resume() override;

    bool IsActivate() const { return _isActivate; }
    bool IsPause() const { return _isPause; }

    // The bot's data.
    float _timeReset = DEFAULT_TIME_RESET;

protected:
    static constexpr float STAND_STILL_SPEED = 0.1f;
    static constexpr float DEFAULT_TIME_RESET = 0.7f;

    explicit WalkingState(EnemyStateType stateType) : EnemyState(stateType) {}

    // Where the agent walks this frame; none while there is nowhere to go.
    virtual std::optional<glm::vec3> Destination() const = 0;
    // Within the agent's stopping distance of the destination, or no complete path leads there.
    virtual void OnArrive() = 0;

    void Update() override;

    // The stand-still check: a bot whose agent asks for less than STAND_STILL_SPEED for longer
    // than `timeReset` is stuck. True at that moment (the timer then starts again); any faster
    // step restarts the timer.
    static bool CheckStandStill(const engine::NavMeshAgent& agent, float timeReset, float& timerReset);
    // Stops or lets go the agent; skipped while it is not on the navigation mesh (or absent).
    static void SetAgentStopped(engine::NavMeshAgent* agent, bool stopped);

    CharacterMove* _characterMove = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    bool _isActivate = false;
    bool _isPause = false;

private:
    float _timerReset = 0;
};

}  // namespace fidgo
