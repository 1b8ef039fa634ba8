#include "game/characters/Push.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace fidgo {
namespace {
constexpr float ZERO_DIRECTION = 0.00001f;
}  // namespace

void Push::Init(engine::Rigidbody* rigidbody, float) { CharacterMove::Init(rigidbody); }

void Push::UpdateMoveDirection(const glm::vec3& newDirection, float fallDuration) {
    _moveDirection = newDirection;
    _fallDuration = fallDuration;
}

void Push::StartMove() {
    CharacterMove::StartMove();
    const float now = engine::Time::GameTime();
    _kickContainer = KickContainer(now, now + _fallDuration, _fallDuration);
}

// The starting speed is the full length of the direction, vertical part included; only the
// flattened direction steers, so a push never lifts the character.
void Push::Move() {
    if (_rigidbody == nullptr) return;
    engine::Log::Error("Move PUSH");

    const glm::vec3 direction = engine::SafeNormalize({_moveDirection.x, 0.0f, _moveDirection.z});
    const float duration = _kickContainer.Duration();
    const float t = duration > 0 ? (engine::Time::GameTime() - _kickContainer.BeginTime()) / duration : 0.0f;
    const float speed = glm::length(_moveDirection) * (1.0f - std::clamp(t, 0.0f, 1.0f));
    _targetVelocity = direction * speed;

    // Owners step the push once per frame, and a frame may pass without a physics step: setting
    // the horizontal velocity (rather than adding the difference as a change, which would pile up
    // until the next step) makes the target hold exactly. Gravity keeps the vertical part.
    const glm::vec3 velocity = _rigidbody->GetVelocity();
    _rigidbody->SetVelocity({_targetVelocity.x, velocity.y, _targetVelocity.z});
    _rigidbody->SetAngularVelocity(glm::vec3(0.0f));

    // Face where the push came from, upright: a vertical part in the hit would tip the body over
    // (and lift it off the ground with its shape).
    if (glm::length(direction) > ZERO_DIRECTION) Rotate(engine::LookRotation(-direction, engine::kUp));
}

bool Push::CheckEndPush() {
    if (engine::Time::GameTime() > _kickContainer.EndTime()) return true;
    Move();
    return false;
}

void Push::StopMove() {
    if (_rigidbody != nullptr) _rigidbody->SetVelocity(glm::vec3(0.0f));
    _moveDirection = glm::vec3(0.0f);
}

void Push::Rotate(const glm::quat& rotation) {
    if (_rigidbody != nullptr) _rigidbody->SetRotation(rotation);
}

}  // namespace fidgo
