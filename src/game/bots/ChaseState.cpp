/*
 * Supplies the walk with a target's position and announces the end of the chase through
 * OnEndChaseAction. Arrival and an outside call to EndChase both pass through OnArrive, so
 * listeners cannot tell them apart.
 */
#include "game/bots/ChaseState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fidgo {

ChaseState::ChaseState() : WalkingState(EnemyStateType::Chase) {}

void ChaseState::Init(engine::Transform* target) { SetTarget(target); }

void ChaseState::Init(CharacterMove* characterMove) { _characterMove = characterMove; }

void ChaseState::SetTarget(engine::Transform* target) { _target.Reset(target); }

std::optional<glm::vec3> ChaseState::Destination() const {
    const engine::Transform* target = _target.Get();
    if (target == nullptr) return std::nullopt;
    // Read from the transform at each call, so a target that has moved yields its new place.
    return target->GetPosition();
}

void ChaseState::OnArrive() {
    engine::Log::Info("JUMP= " + GetGameObject()->GetName());
    OnEndChaseAction.Invoke();
}

}  // namespace fidgo
