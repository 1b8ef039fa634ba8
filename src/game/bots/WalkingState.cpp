/*
 * Drives a navigation agent towards the destination a derived state supplies, calls that state's
 * OnArrive, and raises OnNeedJumpAction when the bot is stuck. Update does the walking first and
 * then the stuck check, which keeps two measures: a timer for standing still and a window of
 * positions for walking without getting on.
 */
#include "game/bots/WalkingState.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/CharacterMove.h"

namespace fidgo {

void WalkingState::OnCreate() { _agent = GetComponent<engine::NavMeshAgent>(); }

void WalkingState::OnStart() {
    // Positions from an earlier walk would distort the progress measured in this one.
    _walked.Clear();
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
            // The agent's own word counts as well as the straight distance: it rests within its
            // stopping distance along the ground, whatever the height of the destination.
            const float distance = glm::distance(*destination, GetTransform()->GetPosition());
            // A path that is not complete also counts as arrival, so the derived state gets a say
            // instead of the bot pushing on towards a place it cannot reach.
            if (distance <= _agent->GetStoppingDistance() || _agent->HasArrived() ||
                _agent->GetPathStatus() != engine::NavMeshPathStatus::PathComplete) {
                OnArrive();
            }
        }
    }
    if (CheckStuck()) OnNeedJumpAction.Invoke();
}

bool WalkingState::CheckStuck() {
    if (glm::length(_agent->GetDesiredVelocity()) >= STAND_STILL_SPEED) {
        _timerReset = 0;
        // The window is built with the default length, while _timeReset can be changed later, so
        // the length is passed on again.
        _walked.SetSeconds(_timeReset);
        _walked.Add(engine::Time::GameTime(), GetTransform()->GetPosition());
        // A window that is not yet full proves nothing: a walk that has just begun has little
        // progress to show.
        if (!_walked.IsFull() || _walked.Progress() >= LEAST_PROGRESS) return false;
        _walked.Clear();
        return true;
    }
    _walked.Clear();
    // The timer is compared before it grows: with _timeReset 0.7 and steps of 0.25 it stands at
    // 0.75 after three steps, and the fourth reports the bot stuck.
    if (_timerReset >= _timeReset) {
        _timerReset = 0;
        return true;
    }
    _timerReset += engine::Time::DeltaTime();
    return false;
}

void WalkingState::SetAgentStopped(engine::NavMeshAgent* agent, bool stopped) {
    if (agent != nullptr && agent->IsOnNavMesh()) agent->SetStopped(stopped);
}

}  // namespace fidgo
