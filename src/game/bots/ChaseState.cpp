#include "game/bots/ChaseState.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/CharacterMove.h"

namespace fidgo {

ChaseState::ChaseState() : EnemyState(EnemyStateType::Chase) {}

void ChaseState::OnCreate() { _agent = GetComponent<engine::NavMeshAgent>(); }

void ChaseState::Init(engine::Transform* target) { SetTarget(target); }

void ChaseState::Init(CharacterMove* characterMove) { _characterMove = characterMove; }

void ChaseState::SetTarget(engine::Transform* target) { _target.Reset(target); }

void ChaseState::OnStart() {
    if (_characterMove != nullptr) _characterMove->StartMove();
    SetAgentStopped(_agent, false);
    _isPause = false;
    _isActivate = true;
}

void ChaseState::OnFinish() {
    if (_characterMove != nullptr) _characterMove->StopMove();
    SetAgentStopped(_agent, true);
    _isActivate = false;
}

void ChaseState::Pause() {
    _isPause = true;
    SetAgentStopped(_agent, true);
}

void ChaseState::Resume() {
    _isPause = false;
    SetAgentStopped(_agent, false);
}

void ChaseState::Update() {
    if (_agent == nullptr) return;
    engine::Transform* target = _target.Get();
    if (_isActivate && target != nullptr && !_isPause && _agent->IsOnNavMesh()) {
        const glm::vec3 targetPosition = target->GetPosition();
        _agent->SetDestination(targetPosition);
        const float distance = glm::distance(targetPosition, GetTransform()->GetPosition());
        if (distance <= _agent->GetStoppingDistance() ||
            _agent->GetPathStatus() != engine::NavMeshPathStatus::PathComplete) {
            engine::Log::Info("JUMP= " + GetGameObject()->GetName());
            OnEndChaseAction.Invoke();
        }
    }
    if (CheckStandStill(*_agent, _timeReset, _timerReset)) OnNeedJumpAction.Invoke();
}

}  // namespace fidgo
