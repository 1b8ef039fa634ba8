#include "game/bots/WalkingState.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/CharacterMove.h"

namespace fidgo {

void WalkingState::OnCreate() { _agent = GetComponent<engine::NavMeshAgent>(); }

void WalkingState::OnStart() {
    if (_characterMove != nullptr) _characterMove->StartMove();
    SetAgentStopped(_agent, false);
    _isActivate = true;
    _isPause = false;
}

void WalkingState::OnFinish() {
    if (_characterMove != nullptr) _characterMove->StopMove();
    SetAgentStopped(_agent, true);
    _isActivate = false;
}

void WalkingState::Pause() {
    _isPause = true;
    SetAgentStopped(_agent, true);
}

void WalkingState::Resume() {
    _isPause = false;
    SetAgentStopped(_agent, false);
}

void WalkingState::Update() {
    if (_agent == nullptr) return;
    if (_isActivate && !_isPause && _agent->IsOnNavMesh()) {
        if (const std::optional<glm::vec3> destination = Destination()) {
            _agent->SetDestination(*destination);
            const float distance = glm::distance(*destination, GetTransform()->GetPosition());
            if (distance <= _agent->GetStoppingDistance() ||
                _agent->GetPathStatus() != engine::NavMeshPathStatus::PathComplete) {
                OnArrive();
            }
        }
    }
    if (CheckStandStill(*_agent, _timeReset, _timerReset)) OnNeedJumpAction.Invoke();
}

bool WalkingState::CheckStandStill(const engine::NavMeshAgent& agent, float timeReset, float& timerReset) {
    if (glm::length(agent.GetDesiredVelocity()) >= STAND_STILL_SPEED) {
        timerReset = 0;
        return false;
    }
    if (timerReset >= timeReset) {
        timerReset = 0;
        return true;
    }
    timerReset += engine::Time::DeltaTime();
    return false;
}

void WalkingState::SetAgentStopped(engine::NavMeshAgent* agent, bool stopped) {
    if (agent != nullptr && agent->IsOnNavMesh()) agent->SetStopped(stopped);
}

}  // namespace fidgo
