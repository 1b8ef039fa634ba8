/*
 * Drives a bot's walk through its navigation agent and reports it through OnMove and OnIdle. Init
 * registers the component with the game's updater, whose ticks call Move. StartMove and StopMove
 * switch the agent on and off as a whole, while the pause pair only holds and releases it.
 */
#include "game/bots/AIMove.h"

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/UpdaterController.h"
#include "game/match/FidgoGame.h"

namespace fidgo {

void AIMove::Awake() {
    // An agent set earlier through SetAgent is kept.
    if (_agent == nullptr) _agent = GetComponent<engine::NavMeshAgent>();
}

void AIMove::Init(engine::Rigidbody* rigidbody) {
    CharacterMove::Init(rigidbody);
    FidgoGame* game = FidgoGame::Instance();
    // Without a game or an updater the bot is not registered here, so this path brings it no
    // ticks.
    if (UpdaterController* updater = game != nullptr ? game->UpdaterController() : nullptr) updater->AddBehaviour(this);
}

void AIMove::SetMoveSpeed(float f) {
    CharacterMove::SetMoveSpeed(f);
    if (_agent != nullptr) _agent->SetSpeed(f);
}

void AIMove::SetRotateSpeed(float f) {
    CharacterMove::SetRotateSpeed(f);
    if (_agent != nullptr) _agent->SetAngularSpeed(f);
}

void AIMove::StopMove() {
    if (_agent != nullptr) {
        // Stopping comes before disabling, and, as elsewhere in this class, the stop flag is
        // touched only while the agent is on the mesh.
        if (_agent->IsOnNavMesh()) _agent->SetStopped(true);
        // The body carried the agent's walk; let go, it stands instead of sliding on.
        if (_agent->IsEnabled() && _rigidbody != nullptr && !_rigidbody->IsKinematic()) {
            // The vertical speed is kept so that a fall goes on. The enabled check above means a
            // repeated StopMove does not cancel sideways motion that physics has given the body
            // since.
            _rigidbody->SetVelocity({0.0f, _rigidbody->GetVelocity().y, 0.0f});
        }
        _agent->SetEnabled(false);
    }
    OnIdle.Invoke();
}

void AIMove::StartMove() {
    if (_agent == nullptr) return;
    _agent->SetEnabled(true);
    if (_agent->IsOnNavMesh()) _agent->SetStopped(false);
}

void AIMove::Move() {
    // Uses the speed the agent wants, not the one the body has, so a bot held up by an obstacle
    // can still report movement.
    if (_agent != nullptr && glm::length(_agent->GetDesiredVelocity()) >= MOVE_SPEED_THRESHOLD) OnMove.Invoke();
}

void AIMove::OnPause() {
    if (_agent != nullptr && _agent->IsOnNavMesh()) _agent->SetStopped(true);
}

void AIMove::OnContinue() {
    if (_agent != nullptr && _agent->IsOnNavMesh()) _agent->SetStopped(false);
}

}  // namespace fidgo
