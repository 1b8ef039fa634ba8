#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/bots/EnemyState.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace fidgo {

class CharacterMove;

// Going for a bubble: the agent walks to the target's position, and the state reports when it is
// there or cannot get there. The controller then hands over the next bubble.
class ChaseState : public EnemyState {
public:
    // The target is reached, or no complete path leads to it.
    engine::Event<> OnEndChaseAction;
    // The bot is stuck: its agent has asked for no speed for longer than _timeReset.
    engine::Event<> OnNeedJumpAction;

    ChaseState();

    void Init(engine::Transform* target);
    void Init(CharacterMove* characterMove);
    virtual void SetTarget(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }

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
    void Update() override;

private:
    CharacterMove* _characterMove = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::Ref<engine::Transform> _target;
    bool _isPause = false;
    bool _isActivate = false;
    float _timerReset = 0;
};

}  // namespace fidgo
