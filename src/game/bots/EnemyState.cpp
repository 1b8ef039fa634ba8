#include "game/bots/EnemyState.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"

namespace fidgo {

void EnemyState::ActivateState() {
    SetEnabled(true);
    OnStart();
}

void EnemyState::DeactivateState() {
    OnFinish();
    SetEnabled(false);
}

bool EnemyState::CheckStandStill(const engine::NavMeshAgent& agent, float timeReset, float& timerReset) {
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

void EnemyState::SetAgentStopped(engine::NavMeshAgent* agent, bool stopped) {
    if (agent != nullptr && agent->IsOnNavMesh()) agent->SetStopped(stopped);
}

}  // namespace fidgo
