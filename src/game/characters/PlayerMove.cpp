/*
 * Steers the body by velocity changes in each Move, then reports through OnMove or OnIdle whether
 * it is walking. The direction stored by UpdateMoveDirection stays in force until it is replaced
 * or StopMove clears it.
 */
#include "game/characters/PlayerMove.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {
namespace {
constexpr float ZERO_DIRECTION = 0.00001f;
constexpr float MOVING_SPEED = 0.01f;
}  // namespace

void PlayerMove::Move() {
    if (_rigidbody == nullptr) return;

    _targetVelocity = engine::SafeNormalize({_moveDirection.x, 0.0f, _moveDirection.z}) * _moveSpeed;
    const glm::vec3 velocity = _rigidbody->GetVelocity();
    // With a target x of 5, a velocity of 3 and a limit of 0.5, the step adds 0.5 rather than 2.
    // The zero y leaves falling to gravity. Each axis is clamped alone, so a diagonal change can
    // reach about 1.41 times the limit.
    const glm::vec3 change{std::clamp(_targetVelocity.x - velocity.x, -_maxVelocityChange, _maxVelocityChange), 0.0f,
                           std::clamp(_targetVelocity.z - velocity.z, -_maxVelocityChange, _maxVelocityChange)};
    _rigidbody->AddForce(change, engine::ForceMode::VelocityChange);
    _rigidbody->SetAngularVelocity(glm::vec3(0.0f));

    // A zero direction keeps the body's rotation.
    const bool hasDirection = glm::length(_moveDirection) > ZERO_DIRECTION;
    if (hasDirection) Rotate(engine::LookRotation(_moveDirection, engine::kUp));

    // The speed read here is the one before this step's change.
    if (glm::length(velocity) > MOVING_SPEED && hasDirection) {
        OnMove.Invoke();
    } else {
        OnIdle.Invoke();
    }
}

void PlayerMove::StopMove() {
    if (_rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
    // Without this the next Move would speed up again along the old direction.
    _moveDirection = glm::vec3(0.0f);
}

void PlayerMove::StartMove() {
    CharacterMove::StartMove();
    if (_rigidbody == nullptr) return;
    _rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    _rigidbody->SetVelocity(glm::vec3(0.0f));
}

void PlayerMove::Rotate(const glm::quat& rotation) {
    if (_rigidbody != nullptr) _rigidbody->SetRotation(rotation);
}

}  // namespace fidgo
