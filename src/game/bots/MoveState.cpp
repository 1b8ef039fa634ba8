#include "game/bots/MoveState.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/CharacterMove.h"

namespace fidgo {

MoveState::MoveState() : EnemyState(EnemyStateType::Move) {}

void MoveState::OnCreate() {
    _agent = GetComponent<engine::NavMeshAgent>();
    _centerPointTransform = GetTransform();
}

void MoveState::Init(CharacterMove* characterMove, engine::Transform* centerPointTransform, int priority) {
    _characterMove = characterMove;
    _centerPointTransform = centerPointTransform;
    _isActivate = false;
    if (_agent != nullptr) _agent->SetAvoidancePriority(priority);
}

void MoveState::OnStart() {
    _target = GetRandomPoint(_centerPointTransform->GetPosition());
    if (_characterMove != nullptr) _characterMove->StartMove();
    SetAgentStopped(_agent, false);
    _isActivate = true;
    _isPause = false;
}

void MoveState::OnFinish() {
    if (_characterMove != nullptr) _characterMove->StopMove();
    SetAgentStopped(_agent, true);
    _isActivate = false;
}

void MoveState::Pause() {
    _isPause = true;
    SetAgentStopped(_agent, true);
    if (_characterMove != nullptr) _characterMove->StopMove();
}

void MoveState::Resume() {
    _isPause = false;
    SetAgentStopped(_agent, false);
}

void MoveState::Update() {
    if (_agent == nullptr) return;
    if (_isActivate && !_isPause && _agent->IsOnNavMesh()) {
        _agent->SetDestination(_target);
        const float distance = glm::distance(_target, GetTransform()->GetPosition());
        if (distance <= _agent->GetStoppingDistance() ||
            _agent->GetPathStatus() != engine::NavMeshPathStatus::PathComplete) {
            GetNewTarget();
        }
    }
    if (CheckStandStill(*_agent, _timeReset, _timerReset)) OnNeedJumpAction.Invoke();
}

void MoveState::GetNewTarget() { _target = GetRandomPoint(_centerPointTransform->GetPosition()); }

glm::vec3 MoveState::GetRandomPoint(const glm::vec3& center) const {
    const int areaMask = _agent != nullptr ? _agent->GetAreaMask() : engine::NavMesh::ALL_AREAS;
    for (int attempt = 0; attempt < RANDOM_POINT_ATTEMPTS; ++attempt) {
        const glm::vec3 direction = engine::Random::InsideUnitSphere();
        const glm::vec3 point = center + direction * engine::Random::Range(_minDistance, _maxDistance);
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(point, hit, _maxDistance, areaMask)) return hit.position;
    }
    return center;
}

}  // namespace fidgo
