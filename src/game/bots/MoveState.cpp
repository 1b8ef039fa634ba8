#include "game/bots/MoveState.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/bots/WalkableGround.h"
#include "game/characters/CharacterMove.h"

namespace fidgo {

MoveState::MoveState() : WalkingState(EnemyStateType::Move) {}

void MoveState::OnCreate() {
    WalkingState::OnCreate();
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
    WalkingState::OnStart();
}

void MoveState::Pause() {
    WalkingState::Pause();
    if (_characterMove != nullptr) _characterMove->StopMove();
}

void MoveState::GetNewTarget() { _target = GetRandomPoint(_centerPointTransform->GetPosition()); }

glm::vec3 MoveState::GetRandomPoint(const glm::vec3& center) const {
    const int areaMask = _agent != nullptr ? _agent->GetAreaMask() : engine::NavMesh::ALL_AREAS;
    for (int attempt = 0; attempt < RANDOM_POINT_ATTEMPTS; ++attempt) {
        const glm::vec3 direction = engine::Random::InsideUnitSphere();
        const glm::vec3 point = center + direction * engine::Random::Range(_minDistance, _maxDistance);
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(point, hit, _maxDistance, areaMask)) continue;
        // Only a point drawn over the platform counts, and not hard by its rim: the nearest mesh
        // point to one drawn beyond it lies on the edge, where a bot creeps (its steering shies
        // from the edge) and is easily bumped off.
        const glm::vec2 drawn(point.x, point.z), found(hit.position.x, hit.position.z);
        if (glm::distance(drawn, found) <= ON_MESH_TOLERANCE &&
            WalkableGround::Around(hit.position, RIM_CLEARANCE, ON_MESH_TOLERANCE)) {
            return hit.position;
        }
    }
    return center;
}

}  // namespace fidgo
